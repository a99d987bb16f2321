// The window's sixteen bindings, made through the table's records, following one view model.
#include "app/BindingPropertyTable.h"
#include "app/MainWindow.h"
#include "sampling/NetworkInfo.h"
#include "tests/app/FakeMainWindowEnvironment.h"
#include "tests/app/MainWindowTestPeer.h"
#include "toolkit/BindingScope.h"
#include "toolkit/model/VariantTypes.h"
#include "viewmodel/MainViewModel.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace Quorvane {
namespace {

using T = BindingPropertyTable;

// The records and string formats the main window's layout binds, in the order it binds them,
// read from a window built over fakes.
std::vector<std::pair<PropertyRecord, QString>> LayoutBindings()
{
    // The temporary folder gives the window a settings path that is deleted when the function
    // returns.
    QTemporaryDir folder;
    QuorvaneTest::FakeWorld world;
    MainWindow window(world.Environment(folder.filePath(QStringLiteral("window_settings.json")).toStdString()));
    std::vector<std::pair<PropertyRecord, QString>> bound;
    for (const auto& binding : MainWindowTestPeer(window).Bindings().Bindings())
        bound.emplace_back(binding->Record(), binding->StringFormat());
    return bound;
}

TEST(LayoutBindings, BindEveryTableRecordOnceWithItsFormat)
{
    // Accessors of the table, called when comparing. An empty string stands for a binding with no
    // format.
    const std::pair<const PropertyRecord& (*)(), const char*> expected[] = {
        {&T::HostName, ""},       {&T::IpList, ""},     {&T::SubnetList, ""},      {&T::GatewayList, ""},
        {&T::DnsList, ""},        {&T::CpuSeries, ""},  {&T::CpuValue, "{0:0}%"},  {&T::MemSeries, ""},
        {&T::MemValue, "{0:0}%"}, {&T::DiskSeries, ""}, {&T::DiskValue, "{0:0}%"}, {&T::NetSeries, ""},
        {&T::NetValue, "{0:0}%"}, {&T::BootTime, ""},   {&T::AppName, "{0}:"},     {&T::AppVersion, ""},
    };
    const auto bound = LayoutBindings();
    // ASSERT stops the test here, so the loop below never indexes past either array.
    ASSERT_EQ(bound.size(), std::size(expected));
    for (std::size_t i = 0; i < bound.size(); ++i) {
        // Records are compared by property name only.
        EXPECT_EQ(bound[i].first.Name, expected[i].first().Name) << "binding " << i;
        EXPECT_EQ(bound[i].second, QString::fromLatin1(expected[i].second)) << bound[i].first.Name.toStdString();
    }
}

// Binds what the layout binds, with its formats, and keeps what each target received, keyed by
// property name.
class WindowBindings : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every setter appends to received under its property name, so each name maps to the
        // values its target got, in order.
        for (const auto& [record, format] : LayoutBindings()) {
            const QString name = record.Name;
            scope.Bind(
                record, [this, name](const QVariant& v) { received[name].append(v); }, format);
        }
        // notices collects the name of every PropertyChanged the view model emits.
        QObject::connect(&vm, &ObservableObject::PropertyChanged,
                         [this](QObject*, const PropertyChangedEventArgs& e) { notices << e.PropertyName(); });
        // The data context is set last, after the bindings and the notice connection exist, so
        // each binding's first read lands in received.
        scope.SetDataContext(&vm);
    }

    // Per-name counts of values received, used to compare states before and after an action.
    std::map<QString, int> ReadCounts() const
    {
        std::map<QString, int> counts;
        for (const auto& [name, values] : received)
            counts[name] = static_cast<int>(values.size());
        return counts;
    }

    MainViewModel vm;
    BindingScope scope;
    std::map<QString, QVariantList> received;
    QStringList notices;
};

TEST_F(WindowBindings, EachBindingReadsOnceWhenTheDataContextIsSet)
{
    // Sixteen keys means that the sixteen bindings have distinct names.
    ASSERT_EQ(received.size(), 16u);
    for (const auto& [name, values] : received)
        EXPECT_EQ(values.size(), 1) << name.toStdString();
    // The "{0:0}%" format writes the value with no decimals, so 0 becomes "0%".
    EXPECT_EQ(received["CpuValue"][0].toString(), "0%");
    EXPECT_EQ(received["AppName"][0].toString(), "Quorvane:");
    EXPECT_EQ(received["AppVersion"][0].toString(), MainViewModel::AppVersion());
    EXPECT_EQ(received["DnsList"][0].value<StringListPtr>(), vm.DnsList());
}

TEST_F(WindowBindings, CpuValueNoticeRereadsOnlyTheCpuValueText)
{
    auto expected = ReadCounts();
    // Only CpuValue is expected to gain a read. 42.5 shows as "43%" under the whole-number format.
    vm.SetCpuValue(42.5);
    expected["CpuValue"] = 2;
    EXPECT_EQ(ReadCounts(), expected);
    EXPECT_EQ(received["CpuValue"].last().toString(), "43%");
}

TEST_F(WindowBindings, NoticeNameDifferingInCaseRereadsNothing)
{
    const auto before = ReadCounts();
    // "cpuvalue" differs from "CpuValue" only in case, and no binding reacts to it.
    emit vm.PropertyChanged(&vm, PropertyChangedEventArgs("cpuvalue"));
    EXPECT_EQ(ReadCounts(), before);
}

// The list binding handed its list over once; the list itself carries the new addresses.
TEST_F(WindowBindings, NetworkSyncReachesTheIpListWithoutANoticeNamingIt)
{
    const auto before = ReadCounts();
    NetworkInfo info;
    info.Host = "pc-1";
    info.IPs = {"192.0.2.10", "198.51.100.7"};
    vm.SyncNetworkInfo(info);

    // The first value IpList received is the list pointer. Its items now hold the synchronised
    // addresses.
    const StringListPtr shown = received["IpList"][0].value<StringListPtr>();
    EXPECT_EQ(shown->Items(), (std::vector<QString>{"192.0.2.10", "198.51.100.7"}));
    // Only HostName is announced. IpList's count below stays unchanged, so its binding read
    // nothing again.
    EXPECT_EQ(notices, QStringList{"HostName"});
    EXPECT_EQ(received["IpList"].size(), before.at("IpList"));
    EXPECT_EQ(received["HostName"].last().toString(), "pc-1");
}

} // namespace
} // namespace Quorvane
