// The observable setters: equality, notice order around the store and the gauge hooks.
#include "EventLog.h"
#include "viewmodel/MainViewModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

namespace Quorvane {
namespace {

using Testing::EventLog;
using Lines = std::vector<std::string>;
// Quiet NaN used to check that a NaN written over NaN is no change while NaN over 0 is one.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Ties a property name to its setter, getter and gauge accessor, the gauge label used in log
// lines, and the colour the gauge shows at 80 or below.
struct GaugeCase {
    const char* property;
    void (MainViewModel::*set)(double);
    double (MainViewModel::*get)() const;
    const SeriesArrayPtr& (MainViewModel::*series)() const;
    const char* gauge;
    const char* normalColor;
};

// One row per gauge, shared by the parameterised setter test and the new-model check.
const GaugeCase GaugeCases[] = {
    {"CpuValue", &MainViewModel::SetCpuValue, &MainViewModel::CpuValue, &MainViewModel::CpuSeries, "Cpu", "#FF98FB98"},
    {"MemValue", &MainViewModel::SetMemValue, &MainViewModel::MemValue, &MainViewModel::MemSeries, "Mem", "#FF87CEEB"},
    {"DiskValue", &MainViewModel::SetDiskValue, &MainViewModel::DiskValue, &MainViewModel::DiskSeries, "Disk",
     "#FFDDA0DD"},
    {"NetValue", &MainViewModel::SetNetValue, &MainViewModel::NetValue, &MainViewModel::NetSeries, "Net", "#FFF0E68C"},
};

class LoadValueSetter : public ::testing::TestWithParam<GaugeCase> {};

// Each load value drives its own gauge: the new fill and value land between the two notices,
// and nothing else moves.
TEST_P(LoadValueSetter, RecoloursItsGaugeBetweenTheNotices)
{
    const GaugeCase& c = GetParam();
    MainViewModel vm;
    EventLog log(vm);
    // Copied into strings so the expected lines can be built with +.
    const std::string p = c.property, g = c.gauge;

    (vm.*c.set)(90);
    (vm.*c.set)(80);

    // 90 is above 80, so the gauge turns crimson, and 80 brings it back to its normal colour. In
    // both writes the fill precedes the value, both sit between changing and changed, and no other
    // property moves.
    EXPECT_EQ(log.Lines,
              (Lines{"changing " + p, "fill " + g + " #FFDC143C", "value " + g + " 90", "changed " + p, "changing " + p,
                     "fill " + g + " " + c.normalColor, "value " + g + " 80", "changed " + p}));
    EXPECT_EQ((vm.*c.get)(), 80);
    // The stored property and the gauge's slice must agree.
    EXPECT_EQ(Testing::ValueOf((vm.*c.series)()), 80);
}

INSTANTIATE_TEST_SUITE_P(AllGauges, LoadValueSetter, ::testing::ValuesIn(GaugeCases),
                         [](const auto& info) { return std::string(info.param.gauge); });

// arrange runs before the log is attached, so only the notices from write are compared with
// expected.
struct EqualityCase {
    const char* name;
    std::function<void(MainViewModel&)> arrange;
    std::function<void(MainViewModel&)> write;
    Lines expected;
};

class SetterEquality : public ::testing::TestWithParam<EqualityCase> {};

TEST_P(SetterEquality, NoticesOnlyRealChanges)
{
    const EqualityCase& c = GetParam();
    MainViewModel vm;
    c.arrange(vm);
    EventLog log(vm);
    c.write(vm);
    EXPECT_EQ(log.Lines, c.expected);
}

const auto Nothing = [](MainViewModel&) {};

// Text compares with case, so "PC-1" over "pc-1" is a change. -0.0 == 0.0, so it is no change. NaN
// over NaN counts as unchanged even though NaN != NaN. NaN over 0 is a change, and it recolours
// Disk with its normal colour because NaN > 80 is false. Writing a new model's own starting values
// emits nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetterEquality,
    ::testing::Values(
        EqualityCase{"SameText",
                     [](MainViewModel& vm) { vm.SetHostName("pc-1"); },
                     [](MainViewModel& vm) { vm.SetHostName("pc-1"); },
                     {}},
        EqualityCase{"TextInOtherCase",
                     [](MainViewModel& vm) { vm.SetHostName("pc-1"); },
                     [](MainViewModel& vm) { vm.SetHostName("PC-1"); },
                     {"changing HostName", "changed HostName"}},
        EqualityCase{"EmptyBootTimeOnNewModel", Nothing, [](MainViewModel& vm) { vm.SetBootTime(""); }, {}},
        EqualityCase{"ZeroOnNewModel", Nothing, [](MainViewModel& vm) { vm.SetCpuValue(0); }, {}},
        EqualityCase{"NegativeZeroOverZero", Nothing, [](MainViewModel& vm) { vm.SetCpuValue(-0.0); }, {}},
        EqualityCase{"NaNOverNaN",
                     [](MainViewModel& vm) { vm.SetMemValue(NaN); },
                     [](MainViewModel& vm) { vm.SetMemValue(NaN); },
                     {}},
        EqualityCase{"NaNOverZero",
                     Nothing,
                     [](MainViewModel& vm) { vm.SetDiskValue(NaN); },
                     {"changing DiskValue", "fill Disk #FFDDA0DD", "value Disk nan", "changed DiskValue"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A new model has an empty host name and boot time, empty address lists, and each gauge at 0 in
// its normal colour.
TEST(MainViewModel, StartsEmptyWithEachGaugeAtZeroInItsNormalColour)
{
    MainViewModel vm;
    EXPECT_TRUE(vm.HostName().isEmpty());
    EXPECT_TRUE(vm.BootTime().isEmpty());
    for (const auto& list : {vm.IpList(), vm.SubnetList(), vm.GatewayList(), vm.DnsList()})
        EXPECT_EQ(list->Count(), 0);
    // The lists are separate objects, not one shared list.
    EXPECT_NE(vm.IpList(), vm.DnsList());
    for (const GaugeCase& c : GaugeCases) {
        EXPECT_EQ((vm.*c.get)(), 0) << c.property;
        EXPECT_EQ(Testing::ValueOf((vm.*c.series)()), 0) << c.property;
        EXPECT_EQ(Testing::ArgbText(Testing::FillColorOf((vm.*c.series)())), c.normalColor) << c.property;
    }
}

// The view model catches nothing: a listener's failure reaches the writer, after the store.
TEST(MainViewModel, ListenerFailureReachesTheCallerOfTheSetter)
{
    // A listener that throws on PropertyChanged sends the exception out of the setter to its
    // caller.
    MainViewModel vm;
    QObject::connect(&vm, &ObservableObject::PropertyChanged,
                     [](QObject*, const PropertyChangedEventArgs&) { throw std::runtime_error("listener failed"); });
    EXPECT_THROW(vm.SetHostName("pc-1"), std::runtime_error);
    // The value was stored before the notice, so it survives the failure.
    EXPECT_EQ(vm.HostName(), "pc-1");
}

} // namespace
} // namespace Quorvane
