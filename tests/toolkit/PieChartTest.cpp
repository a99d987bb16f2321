// The ring gauge drawn offscreen: where its colour lands, which colour, and whom it follows.
#include "PieChartTestSupport.h"

#include "toolkit/model/NamedColors.h"

#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace Quorvane {
namespace {

using namespace Testing;

// Used both as a value and as a full scale.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(PieChartTest, GaugeAtFiftyColoursTheRightHalfOfItsRingOnly)
{
    PieChart chart;
    SetUpGauge(chart, MakeGaugeSeries(Colors::PaleGreen, 50));
    const QImage image = Render(chart);

    // With rotation -90 and max 100, a value of 50 colours the right half from the top down. Every
    // pixel left of x = 75 stays transparent.
    EXPECT_EQ(DrawnPixels(image, QRect(0, 0, 75, 85)), 0);
    EXPECT_GT(DrawnPixels(image, QRect(75, 0, 75, 85)), 150); // half a ring of radius ~30, 2 px thick
    EXPECT_TRUE(IsColor(image, RingPoint(0.25).x(), RingPoint(0.25).y(), Colors::PaleGreen, 200));
}

struct ArcCase {
    const char* Name;
    double Value;
    double MaxValue;
    double Rotation; // degrees clockwise from three o'clock
    double Drawn;    // expected share of the circle coloured, measured from the top
    double Offset;   // where the arc starts, as a share clockwise from the top
};

class PieChartArcTest : public ::testing::TestWithParam<ArcCase> {};

TEST_P(PieChartArcTest, ColoursExactlyItsShareOfTheRingClockwiseFromTheStart)
{
    const ArcCase c = GetParam();
    PieChart chart;
    SetUpGauge(chart, MakeGaugeSeries(Colors::SkyBlue, c.Value));
    chart.SetMaxValue(c.MaxValue);
    chart.SetInitialRotation(c.Rotation);
    const QImage image = Render(chart);

    // Samples the middle of 48 equal slices of the circle. It skips those within 0.02 of the arc's
    // end, where antialiasing blends the colour.
    constexpr int Samples = 48;
    for (int i = 0; i < Samples; ++i) {
        const double along = (i + 0.5) / Samples; // share after the arc's start
        if (std::abs(along - c.Drawn) < 0.02)
            continue; // the arc's antialiased end
        // fmod wraps shares past the full circle back onto it: an Offset of 0.25 plus an along of
        // 0.9 gives 1.15, which becomes 0.15.
        const QPoint p = RingPoint(std::fmod(c.Offset + along, 1.0));
        const bool expected = along < c.Drawn;
        EXPECT_EQ(IsColor(image, p.x(), p.y(), Colors::SkyBlue), expected)
            << "value " << c.Value << " at " << along << " of the circle";
        if (!expected) {
            // Uncoloured samples must be fully transparent, not merely another colour.
            EXPECT_EQ(image.pixelColor(p).alpha(), 0) << "value " << c.Value << " at " << along;
        }
    }
}

// Values above full scale clamp to the whole ring, and NaN or negative values draw nothing. A
// rotation of 0 starts the arc a quarter turn from the top. With no full scale, one value is the
// whole circle.
INSTANTIATE_TEST_SUITE_P(
    Values, PieChartArcTest,
    ::testing::Values(ArcCase{"Zero", 0, 100, -90, 0, 0}, ArcCase{"Quarter", 25, 100, -90, 0.25, 0},
                      ArcCase{"Half", 50, 100, -90, 0.5, 0}, ArcCase{"Eighty", 80, 100, -90, 0.8, 0},
                      ArcCase{"Full", 100, 100, -90, 1, 0}, ArcCase{"AboveFullScale", 150, 100, -90, 1, 0},
                      ArcCase{"NotANumber", NaN, 100, -90, 0, 0}, ArcCase{"Negative", -10, 100, -90, 0, 0},
                      ArcCase{"StartAtThreeOClock", 25, 100, 0, 0.25, 0.25},
                      ArcCase{"NoFullScaleOneValueIsAll", 30, NaN, -90, 1, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(PieChartTest, RingIsTwoPixelsThickAtTheOuterEdgeOfTheContent)
{
    PieChart chart;
    SetUpGauge(chart, MakeGaugeSeries(Colors::Plum, 100));
    const QImage image = Render(chart);
    // Along the row through the centre, rightwards: only the rim is drawn.
    for (int x = 75; x < 150; ++x) {
        const int alpha = image.pixelColor(x, 42).alpha();
        if (x < 75 + 28 || x > 75 + 31) {
            EXPECT_EQ(alpha, 0) << "x " << x;
        } else if (x == 75 + 29) {
            EXPECT_GT(alpha, 200) << "x " << x;
        }
    }
}

struct RadiiCase {
    const char* Name;
    double InnerRadius;
    double MaxWidth;
    RingRadii Expected;
};

class PieChartRadiiTest : public ::testing::TestWithParam<RadiiCase> {};

TEST_P(PieChartRadiiTest, RingGrowsInwardsFromTheLargestCircleThatFits)
{
    const RadiiCase c = GetParam();
    // The 126 x 61 content fits a circle of radius 61 / 2 = 30.5. A width limit of 2 puts the
    // inner edge at 28.5. With a limit of 0 the inner edge is the hole itself. A hole of 40 is
    // wider than 30.5, so nothing is drawn.
    const RingRadii radii = RingRadiiIn(QRectF(12, 12, 126, 61), c.InnerRadius, c.MaxWidth);
    EXPECT_DOUBLE_EQ(radii.Inner, c.Expected.Inner);
    EXPECT_DOUBLE_EQ(radii.Outer, c.Expected.Outer);
}

INSTANTIATE_TEST_SUITE_P(Settings, PieChartRadiiTest,
                         ::testing::Values(RadiiCase{"GaugeThinRim", 12, 2, {28.5, 30.5}},
                                           RadiiCase{"NoWidthLimitDownToTheHole", 12, 0, {12, 30.5}},
                                           RadiiCase{"FullPie", 0, 0, {0, 30.5}},
                                           RadiiCase{"HoleWiderThanThePieDrawsNothing", 40, 2, {40, 30.5}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(PieChartTest, DrawsTheColourOfTheFillThatReplacedTheLastOne)
{
    PieChart chart;
    const auto series = MakeGaugeSeries(Colors::PaleGreen, 50);
    SetUpGauge(chart, series);

    // The chart is never shown, so each change is drawn at once without frames.
    series->SetFill(std::make_shared<SolidColorPaint>(Colors::Crimson));
    series->Values()->SetAt(0, 90);
    QImage image = Render(chart);
    const QPoint p = RingPoint(0.85);
    EXPECT_TRUE(IsColor(image, p.x(), p.y(), Colors::Crimson, 200));
    // The quarter point is now crimson, not the replaced green.
    EXPECT_FALSE(IsColor(image, RingPoint(0.25).x(), RingPoint(0.25).y(), Colors::PaleGreen));

    series->SetFill(std::make_shared<SolidColorPaint>(Colors::PaleGreen));
    series->Values()->SetAt(0, 40);
    image = Render(chart);
    EXPECT_TRUE(IsColor(image, RingPoint(0.25).x(), RingPoint(0.25).y(), Colors::PaleGreen, 200));
    // A value of 40 no longer reaches 0.85 of the circle, so that point is transparent.
    EXPECT_EQ(image.pixelColor(p).alpha(), 0);
}

TEST(PieChartTest, SliceWithoutSolidFillIsNotDrawn)
{
    PieChart chart;
    const auto series = MakeGaugeSeries(Colors::Khaki, 100);
    series->SetFill(nullptr);
    SetUpGauge(chart, series);
    // With no solid paint, nothing is drawn; no fallback colour appears.
    EXPECT_EQ(DrawnPixels(Render(chart), chart.rect()), 0);
}

TEST(PieChartTest, FollowsOnlyTheCurrentSeriesAndLetsGoWhenItDies)
{
    const auto first = MakeGaugeSeries(Colors::PaleGreen);
    const auto second = MakeGaugeSeries(Colors::SkyBlue);
    {
        PieChart chart;
        SetUpGauge(chart, first);
        EXPECT_TRUE(first->Changed.HasHandlers());
        EXPECT_TRUE(first->Values()->CollectionChanged.HasHandlers());

        // Setting a new series array drops both subscriptions to the first series: its Changed and
        // its value list.
        chart.SetSeries(std::make_shared<SeriesArray>(SeriesArray{second}));
        EXPECT_FALSE(first->Changed.HasHandlers());
        EXPECT_FALSE(first->Values()->CollectionChanged.HasHandlers());
        EXPECT_TRUE(second->Values()->CollectionChanged.HasHandlers());

        // A new value list replaces the one followed.
        const auto oldValues = second->Values();
        // A new list holding 100 fills the whole ring, and the old list loses its handler.
        second->SetValues(std::make_shared<ObservableCollection<double>>(std::initializer_list<double>{100}));
        EXPECT_FALSE(oldValues->CollectionChanged.HasHandlers());
        EXPECT_TRUE(IsColor(Render(chart), RingPoint(0.75).x(), RingPoint(0.75).y(), Colors::SkyBlue, 200));
    }
    // Destroying the chart releases the series it still followed.
    EXPECT_FALSE(second->Changed.HasHandlers());
    EXPECT_FALSE(second->Values()->CollectionChanged.HasHandlers());
}

class PressRecorder : public QWidget {
public:
    int Presses = 0;

protected:
    // Counts the presses that reach the window.
    void mousePressEvent(QMouseEvent*) override { ++Presses; }
};

TEST(PieChartTest, PressesOnTheGaugeReachTheWindowBehindIt)
{
    PressRecorder window;
    window.resize(150, 85);
    PieChart chart(&window);
    SetUpGauge(chart, MakeGaugeSeries(Colors::PaleGreen, 50));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The press lands on the drawn rim itself (x = 104 in the middle row). A count of one shows
    // the chart lets it through to the window behind.
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, QPoint(75 + 29, 42));
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, QPoint(75 + 29, 42));
    EXPECT_EQ(window.Presses, 1);
}

} // namespace
} // namespace Quorvane
