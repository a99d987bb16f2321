#pragma once
// A counter source whose counters return scripted readings, for exact numbers and failures.
// Each counter is keyed "category/instance"; counters re-opened under a key continue its script.
// Only the monitor's own counters exist here: any other category, counter or instance name
// fails the test, and the opening throws as the system's would.
#include "platform/CounterError.h"
#include "platform/CounterSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace QuorvaneTest {

// A scripted reading: a value, or a failure when empty.
using Reading = std::optional<float>;
inline const Reading Fails = std::nullopt;

struct ScriptState {
    std::map<std::string, std::deque<Reading>> readings;
    std::set<std::string> failingOpens; // keys whose opening fails
    std::vector<std::string> instances; // of "Network Interface"
    bool listingFails = false;
    std::vector<std::string> opened, closed; // keys, in call order
    int listings = 0;
};

class ScriptedCounter final : public Quorvane::Platform::PerformanceCounter {
public:
    ScriptedCounter(std::shared_ptr<ScriptState> state, std::string key)
        : _state(std::move(state)), _key(std::move(key))
    {
    }
    float NextValue() override
    {
        std::deque<Reading>& script = _state->readings[_key];
        if (script.empty())
            return 0.0f;
        const Reading reading = script.front();
        script.pop_front();
        if (!reading)
            throw Quorvane::Platform::CounterError("scripted failure of " + _key);
        return *reading;
    }
    void Close() override { _state->closed.push_back(_key); }

private:
    std::shared_ptr<ScriptState> _state;
    std::string _key;
};

class ScriptedCounterSource final : public Quorvane::Platform::CounterSource {
public:
    std::shared_ptr<ScriptState> state = std::make_shared<ScriptState>();

    std::unique_ptr<Quorvane::Platform::PerformanceCounter> OpenCounter(const std::string& category,
                                                                        const std::string& counter,
                                                                        const std::string& instance) override
    {
        RequireKnown(category, counter, instance);
        const std::string key = category + "/" + instance;
        if (state->failingOpens.count(key))
            throw Quorvane::Platform::CounterError("scripted open failure of " + key);
        state->opened.push_back(key);
        return std::make_unique<ScriptedCounter>(state, key);
    }
    std::vector<std::string> GetInstanceNames(const std::string& category) override
    {
        if (category != "Network Interface") {
            ADD_FAILURE() << "instance names asked of category \"" << category << "\"";
            throw Quorvane::Platform::CounterError("no category " + category);
        }
        ++state->listings;
        if (state->listingFails)
            throw Quorvane::Platform::CounterError("scripted listing failure");
        return state->instances;
    }

private:
    // The three counters the monitor reads; a network counter takes any instance name.
    static void RequireKnown(const std::string& category, const std::string& counter, const std::string& instance)
    {
        const bool known = (category == "Processor" && counter == "% Processor Time" && instance == "_Total") ||
                           (category == "PhysicalDisk" && counter == "% Disk Time" && instance == "_Total") ||
                           (category == "Network Interface" && counter == "Bytes Total/sec");
        if (known)
            return;
        ADD_FAILURE() << "opened unknown counter \"" << category << "\", \"" << counter << "\", \"" << instance << "\"";
        throw Quorvane::Platform::CounterError("no counter " + category + "/" + counter);
    }
};

} // namespace QuorvaneTest
