/*
 * Drives LinuxCounterSource over a ProcRoot fixture directory and a ManualClock, so each reading
 * follows exactly from the file text written and the time added to clock.now. Each test writes the
 * fixture files, opens a counter, takes a first NextValue that only sets the baseline, then
 * rewrites the files, advances the clock and checks the next value. Processor readings are tick
 * ratios from proc/stat, disk readings are weighted milliseconds from diskstats as a share of
 * elapsed time, and network readings are net/dev bytes per elapsed second.
 */
#if defined(__linux__)
// The Linux counter sources against /proc-like fixture files, for exact deltas.
#include "platform/CounterError.h"
#include "platform/linux/LinuxCounterSource.h"
#include "ProcRootFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using Quorvane::Platform::CounterError;
using Quorvane::Platform::LinuxCounterSource;
using QuorvaneTest::ManualClock;
using QuorvaneTest::ProcRoot;

namespace {

class LinuxCounters : public testing::Test {
protected:
    // Gives every category its file before any test runs, so a category is found unless a test
    // removes its file; tests that need data overwrite these.
    LinuxCounters()
    {
        // One aggregate cpu line of ten zero tick fields and no per-processor lines, so an
        // instance such as "3" has no data.
        root.Write("proc/stat", "cpu  0 0 0 0 0 0 0 0 0 0\n");
        root.Write("proc/diskstats", "");
        // Only the two header lines, so no interface is listed.
        root.Write("proc/net/dev", NetDev({}));
    }

    static std::string NetDev(const std::vector<std::string>& lines)
    {
        std::string text = "Inter-|   Receive                                                |  Transmit\n"
                           " face |bytes    packets errs drop fifo frame compressed multicast|bytes    "
                           "packets errs drop fifo colls carrier compressed\n";
        for (const std::string& line : lines)
            text += line + "\n";
        return text;
    }
    static std::string NetLine(const std::string& name, unsigned long long rx, unsigned long long tx)
    {
        // Eight receive fields then eight transmit fields; packets stay at 10, so a change in the
        // rate can come only from the rx or tx bytes.
        return name + ": " + std::to_string(rx) + " 10 0 0 0 0 0 0 " + std::to_string(tx) + " 10 0 0 0 0 0 0";
    }
    // A diskstats line whose field 11 (weighted milliseconds) is `weighted`.
    static std::string DiskLine(const std::string& name, unsigned long long weighted)
    {
        // Field 10 is fixed at 9, so between two lines only the weighted field changes, and the
        // disk tests show that the percentage follows field 11.
        return " 254 0 " + name + " 1 2 3 4 5 6 7 8 0 9 " + std::to_string(weighted) + " 0 0 0 0\n";
    }

    ProcRoot root;
    ManualClock clock;
    // Declared after root and clock because members are initialised in declaration order, and the
    // source takes the fixture's path and the clock's function when it is built.
    LinuxCounterSource source{root.Path(), clock.Function()};
};

TEST_F(LinuxCounters, OpeningChecksCategoryAndCounterButNotInstance)
{
    struct Case {
        const char* category;
        const char* counter;
        bool opens;
    };
    // Names match case-sensitively ("processor" fails) and an unsupported counter fails at open,
    // while any instance name opens.
    for (const Case& c : {Case{"Processor", "% Processor Time", true}, Case{"PhysicalDisk", "% Disk Time", true},
                          Case{"Network Interface", "Bytes Total/sec", true}, Case{"Processor", "% Idle Time", false},
                          Case{"Memory", "Available Bytes", false}, Case{"processor", "% Processor Time", false}}) {
        if (c.opens)
            EXPECT_NO_THROW(source.OpenCounter(c.category, c.counter, "no-such-instance")) << c.category;
        else
            EXPECT_THROW(source.OpenCounter(c.category, c.counter, "_Total"), CounterError) << c.category;
    }
    // Memory is not a category here, so listing its instances throws too.
    EXPECT_THROW(source.GetInstanceNames("Memory"), CounterError);
}

TEST_F(LinuxCounters, ReadingAnAbsentInstanceFails)
{
    // Opening succeeds; the missing instance throws only on NextValue, as net/dev has no eth9 line
    // and proc/stat no cpu3 line.
    EXPECT_THROW(source.OpenCounter("Network Interface", "Bytes Total/sec", "eth9")->NextValue(), CounterError);
    EXPECT_THROW(source.OpenCounter("Processor", "% Processor Time", "3")->NextValue(), CounterError);
}

TEST_F(LinuxCounters, CategoryWithoutItsFileDoesNotExist)
{
    // The source was built before the removal, so the category's file is checked when a counter is
    // opened.
    root.Remove("proc/diskstats");
    EXPECT_THROW(source.OpenCounter("PhysicalDisk", "% Disk Time", "_Total"), CounterError);
    // Removing the directory takes net/dev with it, so listing interfaces fails as well.
    root.Remove("proc/net");
    EXPECT_THROW(source.GetInstanceNames("Network Interface"), CounterError);
}

TEST_F(LinuxCounters, ProcessorTimeFromTickDeltas)
{
    struct Case {
        const char* name;
        const char* before;
        const char* after;
        float expected;
    };
    // Fields: user nice system idle iowait irq softirq steal guest guest_nice.
    for (const Case& c : {
             // busy_share: user 30 + system 20 busy of 100 ticks. every_busy_field: nice, irq,
             // softirq and steal count as busy, 20 against 20 idle. guest_inside_user: guest is
             // already inside user, so 25 of 100. iowait_is_idle: 10 busy of 40. iowait_backwards:
             // iowait falling from 50 to 40 adds nothing rather than subtracting, so 10 busy of 10
             // + 30 idle. old_kernel_fields: four fields suffice, 30 of 40.
             Case{"busy_share", "cpu  100 0 100 800 0 0 0 0 0 0", "cpu  130 0 120 850 0 0 0 0 0 0", 50.0f},
             Case{"every_busy_field", "cpu  0 0 0 0 0 0 0 0 0 0", "cpu  1 2 3 20 0 4 5 5 0 0", 50.0f},
             Case{"guest_inside_user", "cpu  0 0 0 0 0 0 0 0 0 0", "cpu  25 0 0 75 0 0 0 0 25 0", 25.0f},
             Case{"iowait_is_idle", "cpu  0 0 0 0 0 0 0 0 0 0", "cpu  10 0 0 10 20 0 0 0 0 0", 25.0f},
             Case{"iowait_backwards", "cpu  0 0 0 0 50 0 0 0 0 0", "cpu  10 0 0 30 40 0 0 0 0 0", 25.0f},
             Case{"no_ticks", "cpu  5 0 5 5 0 0 0 0 0 0", "cpu  5 0 5 5 0 0 0 0 0 0", 0.0f},
             Case{"old_kernel_fields", "cpu  0 0 0 0", "cpu  30 0 0 10", 75.0f},
         }) {
        // A constant per-processor line follows the aggregate one in both samples, so the parser
        // must read past it without disturbing the _Total deltas.
        root.Write("proc/stat", std::string(c.before) + "\ncpu0 1 2 3 4\n");
        auto counter = source.OpenCounter("Processor", "% Processor Time", "_Total");
        // A new counter has no earlier sample, so its first reading is 0.
        EXPECT_EQ(counter->NextValue(), 0.0f) << c.name;
        // The clock is never advanced: the processor share is a ratio of tick deltas and needs no
        // elapsed time.
        root.Write("proc/stat", std::string(c.after) + "\ncpu0 1 2 3 4\n");
        EXPECT_FLOAT_EQ(counter->NextValue(), c.expected) << c.name;
    }
}

TEST_F(LinuxCounters, DiskTimeAveragesWholeDisksOnly)
{
    for (const char* disk : {"vda", "nvme0n1", "nvme0c0n1", "sdb"})
        root.AddBlockDevice(disk);
    // sdb is registered like vda but flagged hidden, so it must be left out.
    root.Write("sys/block/sdb/hidden", "1\n");
    root.Write("sys/block/dm-0/dev", "253:0\n"); // virtual devices have no device link
    root.Write("sys/block/zram0/dev", "252:0\n");
    // Each of these gets the same 900000 ms delta in the second sample, so counting any of them
    // would lift the average far above 150.
    const std::vector<std::string> others{"vda1", "nvme0n1p2", "dm-0", "zram0", "loop0", "nvme0c0n1", "sdb", "md0"};
    auto write = [&](unsigned long long vda, unsigned long long nvme, unsigned long long other) {
        std::string text = DiskLine("vda", vda) + DiskLine("nvme0n1", nvme);
        for (const std::string& name : others)
            text += DiskLine(name, other);
        root.Write("proc/diskstats", text);
    };
    write(1000, 5000, 0);
    auto counter = source.OpenCounter("PhysicalDisk", "% Disk Time", "_Total");
    EXPECT_EQ(counter->NextValue(), 0.0f);
    // The share is the weighted-milliseconds delta over elapsed milliseconds times 100, so vda's
    // 500 in 1000 is 50.
    clock.now += 1000ms;
    write(1000 + 500, 5000 + 2500, 900000);
    EXPECT_FLOAT_EQ(counter->NextValue(), 150.0f) << "(50% + 250%) / 2; can pass 100";
}

TEST_F(LinuxCounters, DiskTimeAcrossA32BitWrap)
{
    root.AddBlockDevice("vda");
    root.Write("proc/diskstats", DiskLine("vda", 4294967196ULL)); // 2^32 - 100
    auto counter = source.OpenCounter("PhysicalDisk", "% Disk Time", "_Total");
    counter->NextValue();
    clock.now += 2000ms;
    // Read as a 32-bit wrap: 100 ms up to 2^32 plus 300 after it gives 400, not a negative or huge
    // delta.
    root.Write("proc/diskstats", DiskLine("vda", 300));
    EXPECT_FLOAT_EQ(counter->NextValue(), 20.0f) << "400 ms busy in 2000 ms";
}

TEST_F(LinuxCounters, DiskThatAppearsOrVanishesIsLeftOutOfThatDelta)
{
    root.AddBlockDevice("vda");
    root.AddBlockDevice("vdb");
    root.Write("proc/diskstats", DiskLine("vda", 0));
    auto counter = source.OpenCounter("PhysicalDisk", "% Disk Time", "_Total");
    counter->NextValue();
    clock.now += 1000ms;
    // Only vda has two samples, 100 ms in 1000 ms is 10 %, and vdb's first value becomes its
    // baseline.
    root.Write("proc/diskstats", DiskLine("vda", 100) + DiskLine("vdb", 777));
    EXPECT_FLOAT_EQ(counter->NextValue(), 10.0f) << "vdb has no previous sample";
    clock.now += 1000ms;
    // vdb alone, 300 ms in 1000 ms; the average divides by the disks that have a delta, so vda's
    // absence does not halve it to 15.
    root.Write("proc/diskstats", DiskLine("vdb", 777 + 300));
    EXPECT_FLOAT_EQ(counter->NextValue(), 30.0f) << "vda is gone";
    clock.now += 1000ms;
    root.Write("proc/diskstats", "");
    EXPECT_EQ(counter->NextValue(), 0.0f) << "no disk: no data";
}

TEST_F(LinuxCounters, InterfacesListedInKernelOrderWithoutLoopbackTypes)
{
    // lo and lo2 carry type 772 and are dropped; veth-a has no type file and is still listed, so a
    // missing type does not exclude an interface.
    root.Write("proc/net/dev", NetDev({NetLine("lo", 1, 1), NetLine("eth0", 1, 1), NetLine("lo2", 1, 1),
                                       NetLine("veth-a", 1, 1), NetLine("wlp2s0", 1, 1)}));
    root.Write("sys/class/net/lo/type", "772\n");
    root.Write("sys/class/net/lo2/type", "772\n"); // a loopback-type link under another name
    root.Write("sys/class/net/eth0/type", "1\n");
    root.Write("sys/class/net/wlp2s0/type", "1\n");
    const std::vector<std::string> expected{"eth0", "veth-a", "wlp2s0"};
    EXPECT_EQ(source.GetInstanceNames("Network Interface"), expected);
}

TEST_F(LinuxCounters, InterfaceBytesPerSecondReceivedPlusSent)
{
    root.Write("proc/net/dev", NetDev({NetLine("eth0", 1000, 500), NetLine("eth1", 7, 7)}));
    auto counter = source.OpenCounter("Network Interface", "Bytes Total/sec", "eth0");
    EXPECT_EQ(counter->NextValue(), 0.0f);

    clock.now += 2000ms;
    // eth0 gains 2000000 received plus 500000 sent over 2 s, 2500000 / 2 = 1250000 bytes per
    // second; eth1's change does not count.
    root.Write("proc/net/dev", NetDev({NetLine("eth0", 1000 + 2000000, 500 + 500000), NetLine("eth1", 9, 9)}));
    EXPECT_FLOAT_EQ(counter->NextValue(), 1250000.0f);

    clock.now += 1000ms;
    root.Write("proc/net/dev", NetDev({NetLine("eth1", 9, 9)}));
    EXPECT_THROW(counter->NextValue(), CounterError) << "interface gone";

    clock.now += 1000ms;
    // Counts below the last good sample are taken as a fresh start, so 10 and 10 become the new
    // baseline.
    root.Write("proc/net/dev", NetDev({NetLine("eth0", 10, 10), NetLine("eth1", 9, 9)}));
    EXPECT_EQ(counter->NextValue(), 0.0f) << "re-created interface: counters reset";

    clock.now += 1000ms;
    root.Write("proc/net/dev", NetDev({NetLine("eth0", 10 + 64, 10), NetLine("eth1", 9, 9)}));
    EXPECT_FLOAT_EQ(counter->NextValue(), 64.0f);
}

TEST_F(LinuxCounters, InterfaceBytesBeyond32Bits)
{
    // 2^40 does not fit in 32 bits, so a delta of 3 + 4 = 7 shows the byte counts are kept at full
    // width.
    const unsigned long long big = 1ULL << 40;
    root.Write("proc/net/dev", NetDev({NetLine("eth0", big, big)}));
    auto counter = source.OpenCounter("Network Interface", "Bytes Total/sec", "eth0");
    counter->NextValue();
    clock.now += 1000ms;
    root.Write("proc/net/dev", NetDev({NetLine("eth0", big + 3, big + 4)}));
    EXPECT_FLOAT_EQ(counter->NextValue(), 7.0f);
}

TEST_F(LinuxCounters, NoElapsedTimeReadsZero)
{
    root.Write("proc/net/dev", NetDev({NetLine("eth0", 0, 0)}));
    auto counter = source.OpenCounter("Network Interface", "Bytes Total/sec", "eth0");
    counter->NextValue();
    // The clock has not moved since the baseline, so a 100-byte delta over zero seconds reads 0
    // rather than dividing by zero.
    root.Write("proc/net/dev", NetDev({NetLine("eth0", 100, 0)}));
    EXPECT_EQ(counter->NextValue(), 0.0f);
}

} // namespace
#endif
