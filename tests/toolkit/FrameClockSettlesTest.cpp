// The frame clock stops soon after the last change whatever the values were: repeated, NaN,
// infinite or equal but for rounding. Time is stepped by hand, one frame at a time.
#include "PieChartTestSupport.h"
#include "SteppedGauge.h"

#include "toolkit/ArcAnimation.h"
#include "toolkit/ArcAnimationClock.h"
#include "toolkit/model/NamedColors.h"

#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace Quorvane {
namespace {

using namespace Testing;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr qint64 Frame = ArcAnimationClock::FrameIntervalMs;

bool SameOrBothNaN(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

struct RepeatCase {
    const char* Name;
    double Target;
};

class ArcAnimationRepeatTest : public ::testing::TestWithParam<RepeatCase> {};

// A target given again on every frame for two seconds is one change: the motion ends one
// duration after the first, at the target.
TEST_P(ArcAnimationRepeatTest, RepeatedTargetDoesNotRestartTheMotion)
{
    const RepeatCase c = GetParam();
    ArcAnimation arc(0.2);
    const qint64 start = 1000;
    for (qint64 now = start; now < start + 2000; now += Frame) {
        arc.Retarget(c.Target, now);
        arc.Advance(now);
        if (now >= start + ArcAnimation::DurationMs) {
            ASSERT_FALSE(arc.IsMoving()) << c.Name << " still moving " << now - start << " ms after the change";
        }
    }
    EXPECT_TRUE(SameOrBothNaN(arc.Shown(), c.Target)) << c.Name << " shows " << arc.Shown();
}

INSTANTIATE_TEST_SUITE_P(Cases, ArcAnimationRepeatTest,
                         ::testing::Values(RepeatCase{"Finite", 0.6}, RepeatCase{"NotANumber", NaN},
                                           RepeatCase{"Infinity", Infinity}, RepeatCase{"MinusInfinity", -Infinity}),
                         [](const auto& info) { return std::string(info.param.Name); });

// There is no way to ease to or from a value that is not finite: it is shown at once, and the
// next finite value is shown at once too.
TEST(ArcAnimationTest, NotFiniteTargetIsShownWithoutMotion)
{
    for (const double odd : {NaN, Infinity, -Infinity}) {
        ArcAnimation arc(0.2);
        arc.Retarget(odd, 100);
        EXPECT_FALSE(arc.IsMoving()) << odd;
        EXPECT_TRUE(SameOrBothNaN(arc.Shown(), odd)) << odd;
        arc.Retarget(0.5, 200);
        EXPECT_FALSE(arc.IsMoving()) << "from " << odd;
        EXPECT_EQ(arc.Shown(), 0.5) << "from " << odd;
    }
}

class ArcAnimationClockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ArcAnimationClock::Instance().SetTimeSource([this] { return _now; });
    }

    void TearDown() override
    {
        ArcAnimationClock::Instance().Stop(this);
        ArcAnimationClock::Instance().SetTimeSource({});
    }

    qint64 _now = 1'000'000;
};

// A client that asks for frames for ever gets them until the time it was started for, the
// first frame at or after it included, and not one more.
TEST_F(ArcAnimationClockTest, ClientThatNeverSettlesHasNoFramePastItsEnd)
{
    auto& clock = ArcAnimationClock::Instance();
    std::vector<qint64> frames;
    const qint64 until = _now + ArcAnimation::DurationMs;
    clock.Start(
        this,
        [&frames](qint64 now) {
            frames.push_back(now);
            return true;
        },
        until);
    for (int i = 0; i < 40; ++i) {
        _now += Frame;
        if (clock.IsRunning())
            clock.Tick();
    }
    EXPECT_FALSE(clock.IsRunning());
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back(), until);
    EXPECT_EQ(frames.size(), static_cast<std::size_t>(ArcAnimation::DurationMs / Frame));
}

struct ChangeCase {
    const char* Name;
    std::function<double(int frame)> Value; // the value stored on each frame
};

class PieChartSettleTest : public SteppedGauge<::testing::TestWithParam<ChangeCase>> {
protected:
    PieChartSettleTest() : SteppedGauge(30) {}

    void NextFrame()
    {
        _now += Frame;
        if (ArcAnimationClock::Instance().IsRunning())
            ArcAnimationClock::Instance().Tick();
    }
};

// The view model replaces fill and value; here it does so on every frame for three seconds.
// Within a second of the last replacement the frame timer has stopped.
TEST_P(PieChartSettleTest, FrameTimerStopsWithinASecondOfTheLastChange)
{
    const ChangeCase c = GetParam();
    for (int frame = 0; frame < 60; ++frame) {
        _series->SetFill(std::make_shared<SolidColorPaint>(Colors::PaleGreen));
        _series->Values()->SetAt(0, c.Value(frame));
        NextFrame();
    }
    const qint64 lastChange = _now - Frame;
    while (ArcAnimationClock::Instance().IsRunning() && _now < lastChange + 1000)
        NextFrame();
    EXPECT_FALSE(ArcAnimationClock::Instance().IsRunning()) << c.Name;
    EXPECT_FALSE(_chart.IsAnimating()) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PieChartSettleTest,
    ::testing::Values(ChangeCase{"Equal", [](int) { return 42.0; }},
                      ChangeCase{"NearlyEqual", [](int frame) { return frame % 2 ? 0.1 + 0.2 : 0.3; }},
                      ChangeCase{"NotANumber", [](int) { return NaN; }},
                      ChangeCase{"NotANumberAndBack", [](int frame) { return frame % 2 ? NaN : 42.0; }},
                      ChangeCase{"Infinity", [](int) { return Infinity; }},
                      ChangeCase{"MinusInfinity", [](int) { return -Infinity; }},
                      ChangeCase{"RealChangeEveryFrame", [](int frame) { return frame % 2 ? 20.0 : 70.0; }}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Quorvane
