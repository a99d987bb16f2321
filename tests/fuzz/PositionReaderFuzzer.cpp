// libFuzzer target for the position-file reader. Any input must end in exactly one of three ways:
// a record, no record (the literal null) or std::runtime_error. A record written back out must
// read back as the same record, in the one written form. An accepted input stops being accepted
// with a NUL and a letter after it, or with a second byte-order mark before it.
#include "app/WindowSettingsContext.h"

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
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

bool Rejected(std::string_view bytes)
{
    try {
        WindowSettingsContext::Default().Deserialize(bytes);
    } catch (const std::runtime_error&) {
        return true;
    }
    return false;
}

// The two code units read as one unit of any of the encodings, so they follow the value in
// every encoding; the mark goes after a UTF-8 one, or in front of text without a mark.
void CheckExtrasRejected(std::string_view bytes)
{
    if (!Rejected(std::string(bytes) + std::string("\0x", 2)))
        Broken("a NUL and a letter after the value were accepted");
    const std::string_view utf8Mark = "\xEF\xBB\xBF";
    const bool utf8 = bytes.substr(0, 3) == utf8Mark;
    const bool marked = utf8 || bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF" ||
                        bytes.substr(0, 4) == std::string_view("\0\0\xFE\xFF", 4);
    if (utf8 && !Rejected(std::string(utf8Mark) + std::string(bytes)))
        Broken("a second UTF-8 byte-order mark was accepted");
    if (!marked && !Rejected(std::string(utf8Mark) + std::string(utf8Mark) + std::string(bytes)))
        Broken("two UTF-8 byte-order marks were accepted");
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
    CheckExtrasRejected(bytes);
    return 0;
}
