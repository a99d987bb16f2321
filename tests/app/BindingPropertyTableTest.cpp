// The records of the binding property table: identity, names, types, and the failures of
// their getters and setters.
#include "app/BindingPropertyTable.h"
#include "viewmodel/Gauges.h"
#include "toolkit/model/InvalidCastError.h"
#include "toolkit/model/NullReferenceError.h"
#include "toolkit/model/VariantTypes.h"
#include "viewmodel/MainViewModel.h"

#include <QObject>
#include <gtest/gtest.h>

#include <functional>

namespace Quorvane {
namespace {

using T = BindingPropertyTable;
using RecordOf = const PropertyRecord& (*)();

// One row of the record table: the accessor that returns the record, and the name, value type and
// writability the record must report.
struct RecordCase {
    RecordOf record;
    const char* name;
    QMetaType type;
    bool writable;
};

// The value types the records carry; list and series records hand out the shared pointer types,
// which the getter test below compares by pointer.
const QMetaType Text = QMetaType::fromType<QString>();
const QMetaType Number = QMetaType::fromType<double>();
const QMetaType List = QMetaType::fromType<StringListPtr>();
const QMetaType Series = QMetaType::fromType<SeriesArrayPtr>();

// Sixteen rows, one per record; the six writable ones are HostName, the four gauge values and
// BootTime, while the address lists, series and the App pair are read-only.
const RecordCase Records[] = {
    {&T::HostName, "HostName", Text, true},      {&T::IpList, "IpList", List, false},
    {&T::SubnetList, "SubnetList", List, false}, {&T::GatewayList, "GatewayList", List, false},
    {&T::DnsList, "DnsList", List, false},       {&T::CpuSeries, "CpuSeries", Series, false},
    {&T::CpuValue, "CpuValue", Number, true},    {&T::MemSeries, "MemSeries", Series, false},
    {&T::MemValue, "MemValue", Number, true},    {&T::DiskSeries, "DiskSeries", Series, false},
    {&T::DiskValue, "DiskValue", Number, true},  {&T::NetSeries, "NetSeries", Series, false},
    {&T::NetValue, "NetValue", Number, true},    {&T::BootTime, "BootTime", Text, true},
    {&T::AppName, "AppName", Text, false},       {&T::AppVersion, "AppVersion", Text, false},
};

// Runs each test body once per row of Records; the instantiation below names each instance after
// its record.
class TableRecord : public ::testing::TestWithParam<RecordCase> {};

TEST_P(TableRecord, IsMadeOnceWithItsNameTypeAndWritability)
{
    const RecordCase& c = GetParam();
    const PropertyRecord& record = c.record();
    // Calling the accessor twice must give the same address, so each record is made once and
    // handed out by reference.
    EXPECT_EQ(&c.record(), &record);
    EXPECT_EQ(record.Name, c.name);
    EXPECT_EQ(record.ValueType, c.type);
    EXPECT_EQ(record.CanWrite(), c.writable);
}

// Every getter hands out a value of its record's type; the program-wide ones whatever the source.
TEST_P(TableRecord, GetterChecksItsSource)
{
    const RecordCase& c = GetParam();
    const PropertyRecord& record = c.record();
    MainViewModel vm;
    QObject other;
    EXPECT_EQ(record.Get(&vm).metaType(), c.type);
    // Records named "App…" read program-wide values, so another QObject or null gives the same
    // result as the view model; every other record throws InvalidCastError for a QObject that is
    // not the view model and NullReferenceError for null.
    if (record.Name.startsWith("App")) {
        EXPECT_EQ(record.Get(&other), record.Get(&vm));
        EXPECT_EQ(record.Get(nullptr), record.Get(&vm));
    } else {
        EXPECT_THROW(record.Get(&other), InvalidCastError);
        EXPECT_THROW(record.Get(nullptr), NullReferenceError);
    }
}

// The name generator turns each row into its record's name, e.g.
// All/TableRecord.GetterChecksItsSource/HostName.
INSTANTIATE_TEST_SUITE_P(All, TableRecord, ::testing::ValuesIn(Records),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BindingPropertyTable, GettersHandOutTheStoredObjectsAndValues)
{
    MainViewModel vm;
    // Values go in through the view model's setters and come back through the table: "pc-1" as a
    // string, 37.5 as a double.
    vm.SetHostName("pc-1");
    vm.SetMemValue(37.5);
    EXPECT_EQ(T::HostName().Get(&vm).toString(), "pc-1");
    EXPECT_EQ(T::MemValue().Get(&vm).toDouble(), 37.5);
    // The list and series getters must return the view model's own pointers, not equal copies.
    EXPECT_EQ(T::GatewayList().Get(&vm).value<StringListPtr>(), vm.GatewayList());
    EXPECT_EQ(T::NetSeries().Get(&vm).value<SeriesArrayPtr>(), vm.NetSeries());
    // The App records are read with a null source, which the getter test shows they accept.
    EXPECT_EQ(T::AppName().Get(nullptr).toString(), MainViewModel::AppName());
    EXPECT_EQ(T::AppVersion().Get(nullptr).toString(), MainViewModel::AppVersion());
}

// The layout takes the gauges' records by row; they are the named records, top to bottom.
TEST(BindingPropertyTable, GaugeRowsHandOutTheNamedRecords)
{
    // Rows 0 to 3 are CPU, MEM, DISK and NET; GaugeSeries(row) and GaugeValue(row) must return
    // these very record objects, compared by address.
    const RecordOf series[] = {&T::CpuSeries, &T::MemSeries, &T::DiskSeries, &T::NetSeries};
    const RecordOf values[] = {&T::CpuValue, &T::MemValue, &T::DiskValue, &T::NetValue};
    // ASSERT stops the test before the loop if GaugeCount is not four, so series[row] and
    // values[row] are never read past their end.
    ASSERT_EQ(GaugeCount, std::size(series));
    for (std::size_t row = 0; row < GaugeCount; ++row) {
        EXPECT_EQ(&T::GaugeSeries(row), &series[row]()) << row;
        EXPECT_EQ(&T::GaugeValue(row), &values[row]()) << row;
    }
}

// One write attempt: its test name, the record, whether the view model or null is the source, the
// value written, and what must follow.
struct WriteCase {
    const char* name;
    RecordOf record;
    bool withSource;
    QVariant value;
    // Stored means kept with one change notice; Unchanged means no throw and no notice; the other
    // two name the exception expected.
    enum { Stored, Unchanged, CastFails, NullFails } outcome;
};

class TableSetter : public ::testing::TestWithParam<WriteCase> {};

// A failing write stores nothing and raises nothing; a good one takes the setter's own path.
TEST_P(TableSetter, ChecksValueThenSourceBeforeStoring)
{
    const WriteCase& c = GetParam();
    MainViewModel vm;
    // HostName starts at "pc-1" and CpuValue at 0, so same-value and failed writes can be checked
    // against both.
    vm.SetHostName("pc-1");
    QStringList notices;
    // Every PropertyChanged notice's name is collected, so the test can tell one notice from none.
    QObject::connect(&vm, &ObservableObject::PropertyChanged,
                     [&](QObject*, const PropertyChangedEventArgs& e) { notices << e.PropertyName(); });
    const auto write = [&] { c.record().Set(c.withSource ? &vm : nullptr, c.value); };

    switch (c.outcome) {
    case WriteCase::CastFails: EXPECT_THROW(write(), InvalidCastError); break;
    case WriteCase::NullFails: EXPECT_THROW(write(), NullReferenceError); break;
    default: EXPECT_NO_THROW(write());
    }

    // Read back with the view model as source even when the write had none.
    const QVariant now = c.record().Get(&vm);
    if (c.outcome == WriteCase::Stored) {
        EXPECT_EQ(now, c.value);
        EXPECT_EQ(notices, QStringList{c.record().Name});
    } else {
        // For every other outcome nothing is raised and neither start value moved; e.g.
        // CpuSameNumber writes 0.0 over 0 and HostSameText writes "pc-1" over "pc-1", both with no
        // notice.
        EXPECT_EQ(notices, QStringList{});
        EXPECT_EQ(vm.CpuValue(), 0);
        EXPECT_EQ(vm.HostName(), "pc-1");
    }
}

// CpuTextNoSource expects a cast failure despite the null source, so the value's type is checked
// before the source; an int is refused for a double record; an empty QVariant fails for CpuValue
// yet leaves BootTime Unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableSetter,
    ::testing::Values(WriteCase{"CpuNumber", &T::CpuValue, true, 91.0, WriteCase::Stored},
                      WriteCase{"CpuSameNumber", &T::CpuValue, true, 0.0, WriteCase::Unchanged},
                      WriteCase{"CpuText", &T::CpuValue, true, QString("50"), WriteCase::CastFails},
                      WriteCase{"CpuInteger", &T::CpuValue, true, 50, WriteCase::CastFails},
                      WriteCase{"CpuNoValue", &T::CpuValue, true, QVariant(), WriteCase::NullFails},
                      WriteCase{"CpuNoSource", &T::CpuValue, false, 50.0, WriteCase::NullFails},
                      WriteCase{"CpuTextNoSource", &T::CpuValue, false, QString("50"), WriteCase::CastFails},
                      WriteCase{"HostText", &T::HostName, true, QString("pc-2"), WriteCase::Stored},
                      WriteCase{"HostSameText", &T::HostName, true, QString("pc-1"), WriteCase::Unchanged},
                      WriteCase{"HostNumber", &T::HostName, true, 5.0, WriteCase::CastFails},
                      WriteCase{"BootNoValue", &T::BootTime, true, QVariant(), WriteCase::Unchanged}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain QObject source throws InvalidCastError even with a value of the record's own type.
TEST(BindingPropertyTable, SetterRejectsASourceOfAnotherType)
{
    QObject other;
    EXPECT_THROW(T::NetValue().Set(&other, 10.0), InvalidCastError);
    EXPECT_THROW(T::BootTime().Set(&other, QString("x")), InvalidCastError);
}

// A failed write leaves the gauge as it was, too.
TEST(BindingPropertyTable, TextWrittenToCpuValueLeavesTheGaugeAlone)
{
    MainViewModel vm;
    // The reference dynamic_cast throws std::bad_cast if the first CPU item is another type, which
    // fails the test.
    const auto& pie = dynamic_cast<PieSeries<double>&>(*vm.CpuSeries()->at(0));
    // The fill is kept so it can be compared after the failed write.
    const PaintPtr fill = pie.Fill();
    EXPECT_THROW(T::CpuValue().Set(&vm, QString("95")), InvalidCastError);
    EXPECT_EQ(pie.Fill(), fill);
    // The pie's first value is still 0, the view model's start value.
    EXPECT_EQ((*pie.Values())[0], 0);
}

} // namespace
} // namespace Quorvane
