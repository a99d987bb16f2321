/*
 * Builds a MainWindowEnvironment whose every dependency is a fake that the test both steers and
 * counts. ManualNetworkChange keeps subscribed handlers in a map keyed by rising tokens and calls
 * them only when the test calls Raise, from whichever thread the test picks. FakeWorld holds the
 * scripted counter state, that network fake and counters of snapshots, trims and heap releases.
 * Environment's lambdas capture this, so the FakeWorld must outlive the environment and any window
 * built from it. The snapshotFails and trimThrows flags switch a fake into failure, and may be
 * flipped after the window exists.
 */
#pragma once
// A main window environment of fakes: scripted counters, counted snapshots, a network-change
// source the test fires by hand, and counted trim calls.
#include "app/MainWindowEnvironment.h"
#include "tests/sampling/ScriptedCounterSource.h"

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

namespace QuorvaneTest {

class ManualNetworkChange final : public Quorvane::Platform::INetworkChange {
public:
    Token AddNetworkAddressChanged(Handler handler) override { return Add(std::move(handler)); }
    void RemoveNetworkAddressChanged(Token token) override { Remove(token); }
    Token AddNetworkAvailabilityChanged(Handler handler) override { return Add(std::move(handler)); }
    void RemoveNetworkAvailabilityChanged(Token token) override { Remove(token); }

    // Calls every handler, as the system's notification thread would.
    void Raise()
    {
        // Handlers run under the lock, so a subscription or removal from another thread waits
        // until every handler has returned.
        std::lock_guard lock(_mutex);
        for (auto& [token, handler] : _handlers)
            handler();
    }
    int Subscribed()
    {
        std::lock_guard lock(_mutex);
        return static_cast<int>(_handlers.size());
    }
    // Counted on each Remove call, even for a token that was never added or is already gone.
    std::atomic<int> removals{0};

private:
    Token Add(Handler handler)
    {
        std::lock_guard lock(_mutex);
        // Tokens start at 1 and rise by one per subscription, so none is ever reused.
        _handlers.emplace(++_last, std::move(handler));
        return _last;
    }
    void Remove(Token token)
    {
        std::lock_guard lock(_mutex);
        _handlers.erase(token);
        ++removals;
    }
    std::mutex _mutex;
    std::map<Token, Handler> _handlers;
    Token _last = 0;
};

struct FakeWorld {
    std::shared_ptr<ScriptedCounterSource> counters = std::make_shared<ScriptedCounterSource>();
    std::shared_ptr<ScriptState> script = counters->state;
    std::shared_ptr<ManualNetworkChange> network = std::make_shared<ManualNetworkChange>();
    int snapshots = 0; // the ones that worked
    int failedSnapshots = 0;
    bool snapshotFails = false;
    int trims = 0;
    int heapReleases = 0;
    bool trimThrows = false;
    float memory = 62.5f;

    Quorvane::MainWindowEnvironment Environment(const std::filesystem::path& settingsPath)
    {
        Quorvane::MainWindowEnvironment env;
        // Each call makes a new MonitorService over the same scripted source, so readings written
        // through script reach whichever service the window creates.
        env.CreateService = [source = counters] {
            return std::make_unique<Quorvane::MonitorService>(source, [] { return 1; });
        };
        env.GetMemoryUsage = [this] { return memory; };
        env.GetNetworkInfo = [this] {
            if (snapshotFails) {
                ++failedSnapshots;
                throw std::runtime_error("snapshot failed");
            }
            Quorvane::NetworkInfo info;
            info.Host = "snapshot-" + std::to_string(++snapshots);
            info.IPs = {"192.0.2." + std::to_string(snapshots)};
            info.Boot = "2024/05/03 08:15";
            return info;
        };
        env.NetworkChange = network;
        // The trim is counted before any throw, so a failed trim still shows in trims while
        // heapReleases is left to the window's own handling.
        env.TrimWorkingSet = [this] {
            ++trims;
            if (trimThrows)
                throw std::runtime_error("no such function");
            return false; // a false result is ignored like a true one
        };
        env.ReleaseHeap = [this] { ++heapReleases; };
        env.SettingsPath = settingsPath;
        return env;
    }
};

} // namespace QuorvaneTest
