#pragma once
// A shown gauge whose frame clock reads a time the test steps by hand.
#include "PieChartTestSupport.h"

#include "toolkit/ArcAnimationClock.h"
#include "toolkit/model/NamedColors.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace Quorvane::Testing {

template <class Base = ::testing::Test>
class SteppedGauge : public Base {
protected:
    explicit SteppedGauge(double startValue) : _series(MakeGaugeSeries(Colors::PaleGreen, startValue)) {}

    void SetUp() override
    {
        ArcAnimationClock::Instance().SetTimeSource([this] { return _now; });
        _window.resize(150, 85);
        SetUpGauge(_chart, _series);
        _window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&_window));
    }

    void TearDown() override { ArcAnimationClock::Instance().SetTimeSource({}); }

    qint64 _now = 1'000'000;
    std::shared_ptr<PieSeries<double>> _series;
    QWidget _window; // the gauge cell's window, behind the chart
    PieChart _chart{&_window};
};

} // namespace Quorvane::Testing
