// The order in which the main window's layout asks the binding property table for its records.
#include "app/MainWindow.h"
#include "tests/app/BindingPropertyTableTestPeer.h"
#include "tests/app/FakeMainWindowEnvironment.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace Quorvane {
namespace {

// Each record once, in the order of the window's tree: a gauge's series before its value, the
// program's name before its version.
TEST(MainWindowLayout, AsksForEachRecordOnceInTreeOrder)
{
    QTemporaryDir folder;
    QuorvaneTest::FakeWorld world;
    BindingPropertyTableTestPeer table;
    MainWindow window(world.Environment(folder.filePath(QStringLiteral("window_settings.json")).toStdString()));

    const char* expected = "HostName IpList SubnetList GatewayList DnsList"
                           " CpuSeries CpuValue MemSeries MemValue DiskSeries DiskValue NetSeries NetValue"
                           " BootTime AppName AppVersion";
    EXPECT_EQ(table.Requests().join(' ').toStdString(), expected);
}

} // namespace
} // namespace Quorvane
