// The reader enforces the accepted form in one pass over nlohmann/json's SAX events; the writer
// produces the one written form byte for byte.
#include "app/WindowSettingsContext.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Quorvane {
namespace {

using Json = nlohmann::json;

[[noreturn]] void Reject(const char* why)
{
    throw std::runtime_error(std::string("window settings: ") + why);
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        Reject("invalid code point");
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Reads code units of `width` bytes, big or little end first.
char32_t Unit(std::string_view bytes, size_t at, size_t width, bool bigEndian)
{
    char32_t unit = 0;
    for (size_t i = 0; i < width; ++i) {
        size_t index = bigEndian ? at + i : at + width - 1 - i;
        unit = (unit << 8) | static_cast<unsigned char>(bytes[index]);
    }
    return unit;
}

std::string FromUtf16(std::string_view bytes, bool bigEndian)
{
    if (bytes.size() % 2 != 0)
        Reject("truncated UTF-16 text");
    std::string out;
    for (size_t at = 0; at < bytes.size(); at += 2) {
        char32_t unit = Unit(bytes, at, 2, bigEndian);
        if (unit >= 0xD800 && unit <= 0xDBFF && at + 2 < bytes.size()) {
            char32_t low = Unit(bytes, at + 2, 2, bigEndian);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
            }
        }
        AppendUtf8(out, unit); // a lone surrogate is rejected there
    }
    return out;
}

std::string FromUtf32(std::string_view bytes, bool bigEndian)
{
    if (bytes.size() % 4 != 0)
        Reject("truncated UTF-32 text");
    std::string out;
    for (size_t at = 0; at < bytes.size(); at += 4)
        AppendUtf8(out, Unit(bytes, at, 4, bigEndian));
    return out;
}

bool StartsWith(std::string_view bytes, std::string_view mark)
{
    return bytes.substr(0, mark.size()) == mark;
}

// A leading byte-order mark names the encoding; without one the text is UTF-8.
std::string DecodeText(std::string_view bytes)
{
    using namespace std::string_view_literals;
    if (StartsWith(bytes, "\xEF\xBB\xBF"sv))
        return std::string(bytes.substr(3));
    // UTF-32 LE first: its mark begins with the UTF-16 LE one.
    if (StartsWith(bytes, "\xFF\xFE\x00\x00"sv))
        return FromUtf32(bytes.substr(4), false);
    if (StartsWith(bytes, "\x00\x00\xFE\xFF"sv))
        return FromUtf32(bytes.substr(4), true);
    if (StartsWith(bytes, "\xFF\xFE"sv))
        return FromUtf16(bytes.substr(2), false);
    if (StartsWith(bytes, "\xFE\xFF"sv))
        return FromUtf16(bytes.substr(2), true);
    return std::string(bytes);
}

// Returning false from an event ends the parse as an error.
class SettingsReader : public nlohmann::json_sax<Json> {
public:
    static constexpr int MaxDepth = 64;

    std::optional<WindowSettings> Result() const
    {
        return _isNull ? std::nullopt : std::optional<WindowSettings>(_settings);
    }

    bool null() override
    {
        _isNull = _depth == 0;
        return Scalar();
    }
    bool boolean(bool) override { return Scalar(); }
    bool number_integer(number_integer_t value) override { return Integer(value); }
    bool number_unsigned(number_unsigned_t value) override
    {
        if (value > static_cast<number_unsigned_t>(std::numeric_limits<int32_t>::max()))
            return Scalar();
        return Integer(static_cast<number_integer_t>(value));
    }
    bool number_float(number_float_t, const string_t&) override { return Scalar(); }
    bool string(string_t&) override { return Scalar(); }
    bool binary(binary_t&) override { return Scalar(); }

    bool start_object(std::size_t) override { return Open(); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return _depth > 0 && Open(); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override
    {
        if (_depth == 1)
            _member = name == "X" ? &_settings.X : name == "Y" ? &_settings.Y : nullptr;
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // Anything but an integer at the top, or for "X" or "Y", is an error; elsewhere it is skipped.
    bool Scalar()
    {
        bool accepted = (_depth == 0 && _isNull) || (_depth > 0 && !MemberPending());
        _member = _depth == 1 ? nullptr : _member;
        return accepted;
    }

    bool Integer(number_integer_t value)
    {
        if (_depth == 0)
            return false;
        if (!MemberPending())
            return true;
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
            return false;
        *_member = static_cast<int32_t>(value);
        _member = nullptr;
        return true;
    }

    bool Open()
    {
        if (MemberPending())
            return false;
        return ++_depth <= MaxDepth;
    }

    bool Close()
    {
        --_depth;
        return true;
    }

    bool MemberPending() const { return _depth == 1 && _member != nullptr; }

    WindowSettings _settings;
    int32_t* _member = nullptr; // the member whose value comes next, at the top level only
    int _depth = 0;
    bool _isNull = false;
};

// The JSON reader skips a byte-order mark at the start of its input and takes a NUL for the end
// of it: after the decoding neither may remain.
void RejectWhatTheReaderWouldSkip(std::string_view text)
{
    using namespace std::string_view_literals;
    if (StartsWith(text, "\xEF\xBB\xBF"sv))
        Reject("a second byte-order mark");
    if (text.find('\0') != std::string_view::npos)
        Reject("a NUL character");
}

} // namespace

const WindowSettingsContext& WindowSettingsContext::Default()
{
    static const WindowSettingsContext instance;
    return instance;
}

std::optional<WindowSettings> WindowSettingsContext::Deserialize(std::string_view bytes) const
{
    const std::string text = DecodeText(bytes);
    RejectWhatTheReaderWouldSkip(text);
    SettingsReader reader;
    bool parsed = false;
    try {
        parsed = Json::sax_parse(text.begin(), text.end(), &reader, Json::input_format_t::json,
                                 /*strict=*/true, /*ignore_comments=*/false);
    } catch (const Json::exception& failure) {
        Reject(failure.what());
    }
    if (!parsed)
        Reject("not a window position");
    return reader.Result();
}

std::string WindowSettingsContext::Serialize(const WindowSettings* settings) const
{
    if (!settings)
        return "null";
    return "{\r\n  \"X\": " + std::to_string(settings->X) + ",\r\n  \"Y\": " + std::to_string(settings->Y) + "\r\n}";
}

} // namespace Quorvane
