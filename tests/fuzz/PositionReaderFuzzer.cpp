// libFuzzer target for the position-file reader. Any input must end in exactly one of three ways:
// a record, no record (the literal null) or std::runtime_error. A record written back out must
// read back as the same record, in the one written form.
#include "app/WindowSettingsContext.h"

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string_view>

using Quorvane::WindowSettings;
using Quorvane::WindowSettingsContext;

namespace {

[[noreturn]] void Broken(const char* what)
{
    std::fprintf(stderr, "position reader: %s\n", what);
    std::abort();
}

void CheckRoundTrip(const WindowSettings& settings)
{
    const WindowSettingsContext& context = WindowSettingsContext::Default();
    const std::string written = context.Serialize(&settings);
    std::optional<WindowSettings> back;
    try {
        back = context.Deserialize(written);
    } catch (const std::exception&) {
        Broken("its own written form was rejected");
    }
    if (!back || back->X != settings.X || back->Y != settings.Y)
        Broken("the written form read back as another record");
    if (context.Serialize(&*back) != written)
        Broken("the written form is not stable");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::optional<WindowSettings> settings;
    try {
        settings = WindowSettingsContext::Default().Deserialize(bytes);
    } catch (const std::runtime_error&) {
        return 0; // rejected: the documented way to fail
    } catch (...) {
        Broken("failed with an exception other than std::runtime_error");
    }
    if (settings)
        CheckRoundTrip(*settings);
    else if (WindowSettingsContext::Default().Serialize(nullptr) != "null")
        Broken("no record is not written as null");
    return 0;
}
