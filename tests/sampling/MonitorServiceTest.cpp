/*
 * Tests MonitorService against a scripted counter source and a settable second: the order in which
 * counters are opened and closed, how network totals become a percentage of a scale that rises
 * with peaks and decays when idle, five-second instance refreshes, and how failing opens, failing
 * reads and NaN reach the CPU, disk and network readings. Memory share is tested through a filler
 * callback and on the live machine. The live test opens the system counters through a wrapper that
 * records each open and turns any failure into a test failure.
 */
#include "sampling/MonitorService.h"
#include "ScriptedCounterSource.h"

#include <gtest/gtest.h>
#if defined(_WIN32)
#include "platform/windows/RunningUnderWine.h"
#endif

#include <algorithm>
#include <exception>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using Quorvane::MonitorService;
using QuorvaneTest::Fails;
using QuorvaneTest::Reading;
using QuorvaneTest::ScriptedCounterSource;

namespace {

// The scale expected at construction; network usage is expected to be the summed total as a
// percent of the current scale, so F/2 reads 50.
constexpr double F = 1250000.0;
const std::string Cpu = "Processor/_Total";
const std::string Disk = "PhysicalDisk/_Total";
const float NaN = std::numeric_limits<float>::quiet_NaN();

class MonitorServiceTest : public testing::Test {
protected:
    std::unique_ptr<MonitorService> Make()
    {
        return std::make_unique<MonitorService>(source, [this] { return second; });
    }
    const std::vector<std::string>& Opened() const { return source->state->opened; }

    std::shared_ptr<ScriptedCounterSource> source = std::make_shared<ScriptedCounterSource>();
    int second = 1; // not a refresh second
};

TEST_F(MonitorServiceTest, ConstructionOpensDiskThenCpuThenNetworkCounters)
{
    // The duplicate eth0 and the names starting "Software Loopback" and "Teredo Tunneling" are
    // left out of the expected list, while "loopback adapter" and "pseudo-nic" are still opened.
    source->state->instances = {"eth0",
                                "Software Loopback Interface 1",
                                "Teredo Tunneling Pseudo-Interface",
                                "wlan0",
                                "eth0",
                                "loopback adapter",
                                "pseudo-nic"};
    auto service = Make();
    const std::vector<std::string> expected{Disk,
                                            Cpu,
                                            "Network Interface/eth0",
                                            "Network Interface/wlan0",
                                            "Network Interface/loopback adapter",
                                            "Network Interface/pseudo-nic"};
    EXPECT_EQ(Opened(), expected);
    EXPECT_EQ(service->MaxObservedSpeed(), F);
}

TEST_F(MonitorServiceTest, NetworkScaleSequence)
{
    source->state->instances = {"eth0"};
    struct Step {
        double total;
        float expected;
        double scale;
    };
    // Traced: F/4 leaves the scale at F; 4F raises it to 4F and reads 100; 2F is exactly half and
    // keeps it; F then lowers it to 3.98F, which is 0.995 of 4F, and reads F/3.98F = 25.1256; 3F
    // against 3.98F reads 75.3769 and keeps it.
    const std::vector<Step> steps{
        {F / 2, 50.0f, F},
        {F / 4, 25.0f, F},
        {F, 100.0f, F},
        {4 * F, 100.0f, 4 * F},
        {2 * F, 50.0f, 4 * F}, // exactly half the scale keeps it
        {F, 25.125628f, 3.98 * F},
        {3 * F, 75.376884f, 3.98 * F},
    };
    for (const Step& step : steps)
        source->state->readings["Network Interface/eth0"].push_back(static_cast<float>(step.total));
    auto service = Make();
    for (const Step& step : steps) {
        EXPECT_FLOAT_EQ(service->GetNetworkUsage(), step.expected) << "total " << step.total;
        EXPECT_DOUBLE_EQ(service->MaxObservedSpeed(), step.scale) << "total " << step.total;
    }
}

TEST_F(MonitorServiceTest, IdleNetworkDecaysBelowTheFloorUntilTrafficReturns)
{
    source->state->instances = {"eth0"};
    auto service = Make();
    EXPECT_EQ(service->GetNetworkUsage(), 0.0f) << "no script: a fresh counter reads 0";
    EXPECT_DOUBLE_EQ(service->MaxObservedSpeed(), 0.999 * F);

    // Idle the scale down to 0.9 F, then a total of 0.95 F becomes the scale and the floor lifts it.
    int idle = 1;
    // The expected scales match a factor of 0.999 per zero reading: 0.999^105 is about 0.9003 F
    // and 0.999^106 about 0.8994 F, so 106 zero readings in all, counting the one above.
    while (service->MaxObservedSpeed() > 0.9 * F) {
        EXPECT_EQ(service->GetNetworkUsage(), 0.0f);
        ++idle;
    }
    EXPECT_EQ(idle, 106);
    source->state->readings["Network Interface/eth0"] = {static_cast<float>(0.95 * F)};
    // 0.95F against a scale of 0.9F raises it; the expected scale is F and the reading 95, so the
    // total is measured against F.
    EXPECT_FLOAT_EQ(service->GetNetworkUsage(), 95.0f);
    EXPECT_EQ(service->MaxObservedSpeed(), F);
}

TEST_F(MonitorServiceTest, NetworkSumsCountersAndSkipsFailingOnes)
{
    source->state->instances = {"eth0", "eth1", "eth2"};
    // First read: eth0 and eth2 give F/2 while eth1 fails; second: eth1 and eth2 give F/2 while
    // eth0 fails; third: eth2's NaN makes the sum NaN. Both 50s show a failing counter adds
    // nothing and is not dropped.
    source->state->readings["Network Interface/eth0"] = {static_cast<float>(F / 4), Fails, static_cast<float>(F / 4)};
    source->state->readings["Network Interface/eth1"] = {Fails, static_cast<float>(F / 4), Fails};
    source->state->readings["Network Interface/eth2"] = {static_cast<float>(F / 4), static_cast<float>(F / 4), NaN};
    auto service = Make();
    EXPECT_FLOAT_EQ(service->GetNetworkUsage(), 50.0f);
    EXPECT_FLOAT_EQ(service->GetNetworkUsage(), 50.0f) << "the failed counter stays and is read again";
    EXPECT_TRUE(std::isnan(service->GetNetworkUsage())) << "a NaN total passes";
    EXPECT_EQ(service->MaxObservedSpeed(), F);
}

TEST_F(MonitorServiceTest, InstanceListFetchedOnFiveSecondMarksOnly)
{
    auto service = Make();
    ASSERT_EQ(source->state->listings, 1);
    // The repeated 5 expects a second listing, so two reads in the same refresh second both
    // refresh.
    for (int s : {0, 1, 4, 5, 5, 7, 30, 55, 59}) {
        second = s;
        const int before = source->state->listings;
        service->GetNetworkUsage();
        EXPECT_EQ(source->state->listings - before, s % 5 == 0 ? 1 : 0) << "second " << s;
    }
}

TEST_F(MonitorServiceTest, RefreshAddsNewInstancesOnceAndDropsVanishedOnes)
{
    source->state->instances = {"eth0"};
    auto service = Make();
    // At second 10 wlan0 is new and opened after eth0; the next call, still at second 10, lists
    // nothing and closes both before Dispose closes CPU and disk.
    source->state->instances = {"wlan0", "eth0"};
    second = 10;
    service->GetNetworkUsage();
    source->state->instances = {};
    service->GetNetworkUsage();
    const std::vector<std::string> expected{Disk, Cpu, "Network Interface/eth0", "Network Interface/wlan0"};
    EXPECT_EQ(Opened(), expected);
    service->Dispose();
    const std::vector<std::string> closed{"Network Interface/eth0", "Network Interface/wlan0", Cpu, Disk};
    EXPECT_EQ(source->state->closed, closed) << "the vanished counters are closed by the refresh";
}

TEST_F(MonitorServiceTest, FailingRefreshKeepsWhatWasAdded)
{
    source->state->instances = {"eth0", "eth1", "eth2"};
    // eth1 fails to open during construction, and the last counter expected open is eth0, so eth2
    // is not opened after that failure either.
    source->state->failingOpens = {"Network Interface/eth1"};
    auto service = Make();
    EXPECT_EQ(Opened().back(), "Network Interface/eth0") << "eth2 waits for the next refresh";

    source->state->failingOpens.clear();
    source->state->listingFails = true;
    // Second 0 is a refresh whose listing fails; the next call, still at second 0, lists again and
    // opens eth1 then eth2.
    second = 0;
    service->GetNetworkUsage();
    source->state->listingFails = false;
    service->GetNetworkUsage();
    const std::vector<std::string> opened = Opened();
    const std::vector<std::string> tail(opened.end() - 2, opened.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Network Interface/eth1", "Network Interface/eth2"}));
}

TEST_F(MonitorServiceTest, CpuReadingUnboundedAndReopenedAfterAFailure)
{
    // 150 passes without a cap; the failed read yields 0, and the CPU counter is expected to be
    // opened a second time after it.
    source->state->readings[Cpu] = {0.0f, 150.0f, Fails, 0.0f, 42.0f};
    auto service = Make();
    const std::vector<float> expected{0.0f, 150.0f, 0.0f, 0.0f, 42.0f};
    for (float value : expected)
        EXPECT_EQ(service->GetCpuUsage(), value);
    EXPECT_EQ(std::count(Opened().begin(), Opened().end(), Cpu), 2);
}

TEST_F(MonitorServiceTest, CpuCounterThatCannotOpenReadsZeroForGood)
{
    // Opening fails only during construction; with no CPU counter held, reads stay 0 and it is
    // never reopened even once opens succeed.
    source->state->failingOpens = {Cpu};
    auto service = Make();
    source->state->failingOpens.clear();
    source->state->readings[Cpu] = {55.0f};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(service->GetCpuUsage(), 0.0f);
    EXPECT_EQ(std::count(Opened().begin(), Opened().end(), Cpu), 0);
}

TEST_F(MonitorServiceTest, DiskCappedAt100AndNaNPasses)
{
    // 250 is capped to 100, -1 passes unchanged, NaN passes, and a failed read gives 0 without
    // stopping the later 12.
    source->state->readings[Disk] = {250.0f, 100.0f, 37.5f, -1.0f, NaN, Fails, 12.0f};
    auto service = Make();
    for (float value : {100.0f, 100.0f, 37.5f, -1.0f})
        EXPECT_EQ(service->GetDiskUsage(), value);
    EXPECT_TRUE(std::isnan(service->GetDiskUsage()));
    EXPECT_EQ(service->GetDiskUsage(), 0.0f) << "a failing disk reading yields 0";
    EXPECT_EQ(service->GetDiskUsage(), 12.0f);
}

TEST_F(MonitorServiceTest, DiskCounterThatCannotOpenReadsZero)
{
    source->state->failingOpens = {Disk};
    source->state->instances = {"eth0"};
    auto service = Make();
    EXPECT_EQ(service->GetDiskUsage(), 0.0f);
    const std::vector<std::string> expected{Cpu, "Network Interface/eth0"};
    EXPECT_EQ(Opened(), expected) << "the rest of the service is built";
}

TEST_F(MonitorServiceTest, DisposeClosesHeldCountersInOrder)
{
    source->state->instances = {"eth0", "eth1"};
    auto service = Make();
    service->Dispose();
    const std::vector<std::string> expected{Cpu, Disk, "Network Interface/eth0", "Network Interface/eth1"};
    EXPECT_EQ(source->state->closed, expected);

    auto bare = std::make_shared<ScriptedCounterSource>();
    // With the CPU open failing and no instances listed, Dispose is expected to close only the
    // disk counter.
    bare->state->failingOpens = {Cpu};
    MonitorService empty(bare, [] { return 1; });
    empty.Dispose();
    EXPECT_EQ(bare->state->closed, std::vector<std::string>{Disk});
}

TEST(MonitorServiceMemory, ShareInUse)
{
    // Expected share is (total - available) / total * 100: 16 GiB with 4 free gives 75, 8 with 3
    // gives 62.5; a failed fill, a zero total, or available at or above total gives 0. The filler
    // must see dwLength already set to 64.
    constexpr std::uint64_t GiB = 1ULL << 30;
    struct Case {
        std::uint64_t total, available;
        bool succeeds;
        float expected;
    };
    for (const Case& c : {Case{16 * GiB, 4 * GiB, true, 75.0f}, Case{8 * GiB, 3 * GiB, true, 62.5f},
                          Case{8 * GiB, 3 * GiB, false, 0.0f}, Case{1 * GiB, 5 * GiB, true, 0.0f},
                          Case{0, 5 * GiB, true, 0.0f}, Case{0, 0, true, 0.0f}, Case{4 * GiB, 4 * GiB, true, 0.0f}}) {
        std::uint32_t lengthSeen = 0;
        const float value = MonitorService::GetMemoryUsage([&](MonitorService::MEMORYSTATUSEX& status) {
            lengthSeen = status.dwLength;
            status.ullTotalPhys = c.total;
            status.ullAvailPhys = c.available;
            return c.succeeds;
        });
        EXPECT_EQ(value, c.expected) << c.total << " total, " << c.available << " available";
        EXPECT_EQ(lengthSeen, 64u);
    }
}

TEST(MonitorServiceMemory, LiveMachine)
{
    // Reads the machine's real memory status, so only the open range from 0 to 100 can be checked.
    const float used = MonitorService::GetMemoryUsage();
    EXPECT_GT(used, 0.0f);
    EXPECT_LT(used, 100.0f);
}

// The machine's counters, with every opening and listing that fails reported as a test failure:
// a zero reading below must come from the counter, not from one that is missing.
class RequireOpening final : public Quorvane::Platform::CounterSource {
public:
    std::unique_ptr<Quorvane::Platform::PerformanceCounter> OpenCounter(const std::string& category,
                                                                        const std::string& counter,
                                                                        const std::string& instance) override
    {
        // The key is recorded only after the system open succeeds, so opens lists counters
        // actually held; the exception is rethrown so the service still sees the failure.
        try {
            auto opened = _system->OpenCounter(category, counter, instance);
            opens.push_back(category + "/" + instance);
            return opened;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "cannot open " << category << "/" << counter << "/" << instance << ": " << e.what();
            throw;
        }
    }
    std::vector<std::string> GetInstanceNames(const std::string& category) override
    {
        try {
            return _system->GetInstanceNames(category);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "cannot list " << category << ": " << e.what();
            throw;
        }
    }
    std::vector<std::string> opens;

private:
    std::shared_ptr<Quorvane::Platform::CounterSource> _system = Quorvane::Platform::SystemCounterSource();
};

TEST(MonitorServiceLive, FreshServiceFirstRateReadingsAreZero)
{
#if defined(_WIN32)
    if (Quorvane::Platform::RunningUnderWine())
        GTEST_SKIP() << "Wine has no PhysicalDisk or Network Interface counters";
#endif
    auto source = std::make_shared<RequireOpening>();
    MonitorService service(source, [] { return 1; });
    // At least disk then CPU must open; how many network counters follow depends on the machine.
    ASSERT_GE(source->opens.size(), 2u);
    EXPECT_EQ(source->opens[0], Disk);
    EXPECT_EQ(source->opens[1], Cpu);
    // Each rate counter's first reading on a fresh service is expected to be 0, and one zero
    // network reading takes the scale from F to 0.999F, as in the scripted tests.
    EXPECT_EQ(service.GetCpuUsage(), 0.0f);
    EXPECT_EQ(service.GetDiskUsage(), 0.0f);
    EXPECT_EQ(service.GetNetworkUsage(), 0.0f);
    EXPECT_DOUBLE_EQ(service.MaxObservedSpeed(), 0.999 * F);
    service.Dispose();
}

} // namespace
