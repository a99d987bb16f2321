#pragma once
// A counter whose value needs two raw samples. The sampler knows how to take a raw sample of its
// instance and how to compute a value from two of them; this class adds what every such counter
// shares: the first reading is 0, no data or a negative result reads 0, the value is narrowed to
// single precision, and a failed reading keeps the previous sample.
//
// A Sampler provides:
//   using Sample = ...;
//   Sample TakeSample();                                      // throws CounterError
//   std::optional<double> Compute(const Sample& previous,     // nullopt: no data or a
//                                 const Sample& next) const;  // negative denominator
// and, where it holds a system resource, void Close() to release it when the counter closes.
#include "platform/CounterError.h"
#include "platform/PerformanceCounter.h"

#include <optional>
#include <utility>

namespace Quorvane::Platform {

template <class Sampler>
class SampledCounter final : public PerformanceCounter {
public:
    explicit SampledCounter(Sampler sampler) : _sampler(std::move(sampler)) {}

    float NextValue() override
    {
        if (_closed)
            throw CounterError("the counter is closed");
        typename Sampler::Sample next = _sampler.TakeSample();
        if (!_previous) {
            _previous = std::move(next);
            return 0.0f;
        }
        const std::optional<double> value = _sampler.Compute(*_previous, next);
        _previous = std::move(next);
        // A NaN value is neither missing nor negative: it passes.
        if (!value || *value < 0.0)
            return 0.0f;
        return static_cast<float>(*value);
    }

    void Close() override
    {
        _closed = true;
        _previous.reset();
        if constexpr (requires { _sampler.Close(); })
            _sampler.Close();
    }

private:
    Sampler _sampler;
    std::optional<typename Sampler::Sample> _previous;
    bool _closed = false;
};

} // namespace Quorvane::Platform
