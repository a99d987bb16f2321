#pragma once
// Reading the small text files of /proc and /sys whole.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Quorvane::Platform {

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::string> ReadProcFile(const std::string& path);

// Parses the unsigned decimal number at the start of `text` after blanks and moves past it;
// nothing (and `text` unchanged) when no digit follows.
std::optional<std::uint64_t> TakeNumber(std::string_view& text);

// Splits off the next line of `text` (without its newline); false when `text` is empty.
bool TakeLine(std::string_view& text, std::string_view& line);

// `text` without leading and trailing blanks and line ends.
std::string_view Trim(std::string_view text);

} // namespace Quorvane::Platform
