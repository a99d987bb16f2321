// The ring's motion on a shown gauge, with the frame clock stepped by hand: where the arc is
// mid-way, that it settles, which pixels are repainted and that a still ring costs nothing.
#include "PieChartTestSupport.h"
#include "SteppedGauge.h"

#include "toolkit/ArcAnimation.h"
#include "toolkit/ArcAnimationClock.h"
#include "toolkit/model/NamedColors.h"

#include <QPaintEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace Quorvane {
namespace {

using namespace Testing;

// Records the area of every paint the chart receives.
class PaintRecorder : public QObject {
public:
    // The union of every repainted region since the test last cleared it. Paints counts the
    // events.
    QRegion Painted;
    int Paints = 0;

protected:
    // Returns false, so the chart still paints normally and the recorder only watches.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            Painted += static_cast<QPaintEvent*>(event)->region();
            ++Paints;
        }
        return false;
    }
};

// Starts the gauge at value 0, so the ring is empty until a test sets a value.
class PieChartAnimationTest : public SteppedGauge<> {
protected:
    PieChartAnimationTest() : SteppedGauge(0) {}

    void SetUp() override
    {
        SteppedGauge::SetUp();
        // If the window never became exposed, the base has already failed; setting up further
        // would only add noise.
        if (HasFatalFailure())
            return;
        // Flushed before the filter is installed, so the paints from the first show are not
        // counted.
        Flush();
        _chart.installEventFilter(&_paints);
    }

    void TearDown() override
    {
        _chart.removeEventFilter(&_paints);
        SteppedGauge::TearDown();
    }

    // Delivers pending repaints to the recorder.
    static void Flush()
    {
        // Sends the posted update requests first, then processes events so the paint events they
        // cause are delivered.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // Sets the shared fake time and then ticks the clock once. Each call is exactly one frame at
    // that time, with its repaints flushed.
    void StepTo(qint64 ms)
    {
        _now = ms;
        ArcAnimationClock::Instance().Tick();
        Flush();
    }

    PaintRecorder _paints;
};

TEST_F(PieChartAnimationTest, ArcEasesOutToTheNewValueAndThenTheClockStops)
{
    const qint64 start = _now;
    // The gauge is shown, so the change from 0 to 100 runs as an animation instead of jumping.
    _series->Values()->SetAt(0, 100);
    EXPECT_TRUE(_chart.IsAnimating());
    EXPECT_TRUE(ArcAnimationClock::Instance().IsRunning());

    // Half-way in time the ease-out has covered 7/8 of the way.
    StepTo(start + ArcAnimation::DurationMs / 2);
    QImage image = Render(_chart);
    // At half the duration the ease-out shows 0.875 of the way. The ring is coloured at 0.8 and
    // still transparent at 0.95.
    EXPECT_TRUE(IsColor(image, RingPoint(0.8).x(), RingPoint(0.8).y(), Colors::PaleGreen, 200));
    EXPECT_EQ(image.pixelColor(RingPoint(0.95)).alpha(), 0);
    EXPECT_TRUE(_chart.IsAnimating());

    StepTo(start + ArcAnimation::DurationMs);
    image = Render(_chart);
    EXPECT_TRUE(IsColor(image, RingPoint(0.95).x(), RingPoint(0.95).y(), Colors::PaleGreen, 200));
    EXPECT_FALSE(_chart.IsAnimating());
    // The arc has arrived and no other animation is left, so the clock stops.
    EXPECT_FALSE(ArcAnimationClock::Instance().IsRunning());
}

TEST_F(PieChartAnimationTest, FramesRepaintOnlyTheRingNotTheMiddleOfTheGauge)
{
    const qint64 start = _now;
    _series->Values()->SetAt(0, 50);
    // Two frames: one a third of the way in and one at the end.
    StepTo(start + ArcAnimation::DurationMs / 3);
    StepTo(start + ArcAnimation::DurationMs);

    ASSERT_GT(_paints.Paints, 0);
    for (double share = 0; share <= 0.5; share += 0.01)
        EXPECT_TRUE(_paints.Painted.contains(RingPoint(share))) << "ring at " << share << " not repainted";
    EXPECT_TRUE(_chart.rect().contains(_paints.Painted.boundingRect()));
    // A 24 x 24 square around the centre near (75, 42) is never repainted. Nor is the strip left
    // of x = 73, where a value of 50 draws nothing.
    EXPECT_FALSE(_paints.Painted.intersects(QRect(75 - 12, 42 - 12, 24, 24))) << "the middle, under the caption";
    EXPECT_FALSE(_paints.Painted.intersects(QRect(0, 0, 73, 85))) << "the left half did not change";
}

TEST_F(PieChartAnimationTest, NewValueMidWayContinuesFromWhereTheArcIs)
{
    const qint64 start = _now;
    _series->Values()->SetAt(0, 100);
    StepTo(start + ArcAnimation::DurationMs / 2); // about 87 % shown
    // Retargets from about 0.875 shown down to 0.
    _series->Values()->SetAt(0, 0);
    StepTo(start + ArcAnimation::DurationMs / 2 + 1);
    // One millisecond later the arc is still near 0.875, so it continues from where it was drawn,
    // not from 100 and not from the target.
    EXPECT_TRUE(IsColor(Render(_chart), RingPoint(0.8).x(), RingPoint(0.8).y(), Colors::PaleGreen, 200));
    StepTo(start + ArcAnimation::DurationMs * 2);
    // Two durations after the start the arc has reached 0, so no pixel is drawn.
    EXPECT_EQ(DrawnPixels(Render(_chart), _chart.rect()), 0);
}

struct StillCase {
    const char* Name;
    double Before;
    double After;
};

class PieChartStillTest : public PieChartAnimationTest, public ::testing::WithParamInterface<StillCase> {};

// The view model replaces fill and value on every change; where the drawing stays the same,
// no frame runs and nothing is painted.
TEST_P(PieChartStillTest, UnchangedDrawingPaintsNothing)
{
    const StillCase c = GetParam();
    // Set the first value, step far past the duration so the arc has settled, then clear the
    // count.
    _series->Values()->SetAt(0, c.Before);
    StepTo(_now + 10 * ArcAnimation::DurationMs);
    _paints.Paints = 0;

    // Both steps replace something without changing the drawing. The paint is a new object of the
    // same colour, and the value draws the same arc.
    _series->SetFill(std::make_shared<SolidColorPaint>(Colors::PaleGreen)); // a new paint, same colour
    _series->Values()->SetAt(0, c.After);
    EXPECT_FALSE(_chart.IsAnimating()) << c.Name;
    EXPECT_FALSE(ArcAnimationClock::Instance().IsRunning()) << c.Name;
    Flush();
    EXPECT_EQ(_paints.Paints, 0) << c.Name;
}

// Each pair draws the same thing. 150 and 120 both clamp to the full ring; NaN, -5, 0 and -1 all
// draw nothing.
INSTANTIATE_TEST_SUITE_P(Cases, PieChartStillTest,
                         ::testing::Values(StillCase{"SameValue", 42, 42}, StillCase{"BothAboveFullScale", 150, 120},
                                           StillCase{"NotANumberToNegative", std::numeric_limits<double>::quiet_NaN(),
                                                     -5},
                                           StillCase{"ZeroToNegative", 0, -1}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PieChartAnimationTest, NewColourRepaintsTheWholeArcAtOnce)
{
    _series->Values()->SetAt(0, 50);
    StepTo(_now + ArcAnimation::DurationMs);
    // Cleared so that only the colour change is recorded.
    _paints.Painted = {};

    _series->SetFill(std::make_shared<SolidColorPaint>(Colors::Crimson));
    Flush();
    for (double share = 0; share <= 0.5; share += 0.01)
        EXPECT_TRUE(_paints.Painted.contains(RingPoint(share))) << "ring at " << share << " not repainted";
    EXPECT_FALSE(_paints.Painted.intersects(QRect(0, 0, 73, 85))) << "the empty half stays as it was";
    // A colour change repaints at once and starts no animation.
    EXPECT_FALSE(_chart.IsAnimating());
    EXPECT_TRUE(IsColor(Render(_chart), RingPoint(0.25).x(), RingPoint(0.25).y(), Colors::Crimson, 200));
}

TEST_F(PieChartAnimationTest, HiddenGaugeShowsTheNewValueWithoutFrames)
{
    _window.hide();
    _series->Values()->SetAt(0, 100);
    // A hidden gauge starts no animation; the new value is drawn as soon as the chart is rendered.
    EXPECT_FALSE(_chart.IsAnimating());
    EXPECT_FALSE(ArcAnimationClock::Instance().IsRunning());
    EXPECT_TRUE(IsColor(Render(_chart), RingPoint(0.95).x(), RingPoint(0.95).y(), Colors::PaleGreen, 200));
}

TEST_F(PieChartAnimationTest, GaugeDestroyedMidWayLeavesTheClockAndTheSeries)
{
    // A second gauge in the same window shares the one global clock with _chart.
    auto other = std::make_unique<PieChart>(&_window);
    const auto series = MakeGaugeSeries(Colors::Khaki, 0);
    SetUpGauge(*other, series);
    other->show();
    series->Values()->SetAt(0, 70);
    ASSERT_TRUE(other->IsAnimating());

    // Destroyed while its animation is running.
    other.reset();
    EXPECT_FALSE(series->Values()->CollectionChanged.HasHandlers());
    StepTo(_now + ArcAnimation::DurationMs / 2); // must not reach the destroyed gauge
    // The only running animation belonged to the destroyed gauge, so the clock stops after the
    // next tick.
    EXPECT_FALSE(ArcAnimationClock::Instance().IsRunning());
}

TEST(ArcAnimationTest, EaseOutStartsFastAndArrivesExactly)
{
    EXPECT_DOUBLE_EQ(ArcAnimation::EaseOut(0), 0);
    EXPECT_DOUBLE_EQ(ArcAnimation::EaseOut(0.5), 0.875);
    EXPECT_DOUBLE_EQ(ArcAnimation::EaseOut(1), 1);

    // Starts shown at 0.2 and, at time 100, is retargeted to 0.6.
    ArcAnimation arc(0.2);
    arc.Retarget(0.6, 100);
    // Advance returns true while the arc is still moving. Half-way it shows 0.2 + 0.4 * 0.875 =
    // 0.55.
    EXPECT_TRUE(arc.Advance(100 + ArcAnimation::DurationMs / 2));
    EXPECT_DOUBLE_EQ(arc.Shown(), 0.2 + 0.4 * 0.875);
    EXPECT_FALSE(arc.Advance(100 + ArcAnimation::DurationMs));
    EXPECT_DOUBLE_EQ(arc.Shown(), 0.6);
}

} // namespace
} // namespace Quorvane
