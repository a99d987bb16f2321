// The network counters follow the instance list at each five-second refresh: counters of
// interfaces that are no longer listed are closed and dropped, so churning interfaces leave
// nothing behind.
#include "sampling/MonitorService.h"
#include "ScriptedCounterSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using Quorvane::MonitorService;
using QuorvaneTest::ScriptedCounterSource;

namespace {

// Prefix of the keys the scripted source records for network counters; HeldNetworkCounters counts
// only keys that start with it.
const std::string Net = "Network Interface/";

class MonitorServiceInstancesTest : public testing::Test {
protected:
    std::unique_ptr<MonitorService> Make()
    {
        // The clock lambda captures this, so a test steers which reads fall on a refresh mark by
        // changing second between calls.
        return std::make_unique<MonitorService>(source, [this] { return second; });
    }
    const std::vector<std::string>& Opened() const { return source->state->opened; }
    // Network counters opened and not closed.
    long HeldNetworkCounters() const
    {
        auto network = [](const std::string& key) { return key.rfind(Net, 0) == 0; };
        const auto& state = *source->state;
        // Opened minus closed over the whole history, so a counter closed and later reopened
        // counts once per opening: 3 opened and 1 closed gives 2 held.
        return std::count_if(state.opened.begin(), state.opened.end(), network) -
               std::count_if(state.closed.begin(), state.closed.end(), network);
    }

    std::shared_ptr<ScriptedCounterSource> source = std::make_shared<ScriptedCounterSource>();
    int second = 1;
};

TEST_F(MonitorServiceInstancesTest, VanishedInstanceDroppedAtTheRefreshAndOpenedAnewWhenBack)
{
    source->state->instances = {"eth0", "veth1", "wlan0"};
    auto service = Make();
    source->state->instances = {"eth0", "wlan0"};
    service->GetNetworkUsage();
    EXPECT_TRUE(source->state->closed.empty()) << "second 1 is no refresh";

    // Second 5 is a multiple of five, so this read lists instances again and closes the counter of
    // veth1, which the list no longer has.
    second = 5;
    service->GetNetworkUsage();
    EXPECT_EQ(source->state->closed, std::vector<std::string>{Net + "veth1"});

    source->state->instances = {"veth1", "eth0", "wlan0"};
    second = 10;
    service->GetNetworkUsage();
    EXPECT_EQ(Opened().back(), Net + "veth1") << "a name listed again gets a new counter";
    // eth0 and wlan0 sum to 625000, half of the 1250000 scale, so the expected reading is 50;
    // veth1 adds nothing.
    source->state->readings[Net + "eth0"] = {250000.0f};
    source->state->readings[Net + "wlan0"] = {375000.0f};
    source->state->readings[Net + "veth1"] = {0.0f};
    second = 11;
    EXPECT_FLOAT_EQ(service->GetNetworkUsage(), 50.0f) << "the kept counters still read";

    service->Dispose();
    // veth1's first counter was closed by the refresh; Dispose then closes CPU, disk and the
    // network counters, with the reopened veth1 last.
    const std::vector<std::string> closed{Net + "veth1", "Processor/_Total", "PhysicalDisk/_Total",
                                          Net + "eth0",  Net + "wlan0",      Net + "veth1"};
    EXPECT_EQ(source->state->closed, closed) << "the kept counters stay in the order they were added";
}

TEST_F(MonitorServiceInstancesTest, FailingListingDropsNothing)
{
    source->state->instances = {"eth0", "eth1"};
    auto service = Make();
    source->state->listingFails = true;
    // Second 0 is a refresh mark, so the listing is attempted and fails; both counters already
    // held must remain.
    second = 0;
    service->GetNetworkUsage();
    EXPECT_TRUE(source->state->closed.empty());
    EXPECT_EQ(HeldNetworkCounters(), 2);
}

TEST_F(MonitorServiceInstancesTest, ChurnOfNewNamesHoldsOnlyTheListedOnes)
{
    auto service = Make();
    for (int round = 0; round < 15; ++round) {
        source->state->instances.clear();
        for (int pair = 0; pair < 400; ++pair) {
            // Appended piece by piece: "c" + std::string&& trips g++ 12's -Wrestrict (mingw, -O2).
            std::string name = "c";
            name += std::to_string(round);
            name += '-';
            name += std::to_string(pair);
            source->state->instances.push_back(name);
        }
        // Every round lands on a multiple of five, so each round's 400 new names replace the last
        // round's; a steady 400 shows the old ones are closed.
        second = 5 * round;
        service->GetNetworkUsage();
        EXPECT_EQ(HeldNetworkCounters(), 400) << "round " << round;
    }
    source->state->instances.clear();
    second = 0;
    service->GetNetworkUsage();
    EXPECT_EQ(HeldNetworkCounters(), 0);
}

} // namespace
