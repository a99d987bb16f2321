/*
 * Helpers for the small /proc and /sys text files: reading one whole, and cutting numbers, lines
 * and blanks off string views that the caller's parse advances in place.
 */
#include "platform/linux/ProcFile.h"

#include <fcntl.h>

#include "platform/linux/ReadToEnd.h"
#include "platform/linux/UniqueFd.h"

namespace Quorvane::Platform {

std::optional<std::string> ReadProcFile(const std::string& path)
{
    // /proc files report a size of 0, so read until end of file.
    const UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0)
        return std::nullopt;
    std::string content;
    // A read that fails partway gives nothing, never a partial text.
    if (ReadToEnd(file.Get(), content) != ReadEnd::Complete)
        return std::nullopt;
    return content;
}

std::optional<std::uint64_t> TakeNumber(std::string_view& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    // This is checked before anything is consumed, so a sign, a letter or the end leaves text as
    // it was.
    if (i == text.size() || text[i] < '0' || text[i] > '9')
        return std::nullopt;
    std::uint64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
    // Only now is the view advanced past the blanks and the digits; for example, "  42 kB" leaves
    // " kB".
    text.remove_prefix(i);
    return value;
}

bool TakeLine(std::string_view& text, std::string_view& line)
{
    if (text.empty())
        return false;
    const std::size_t end = text.find('\n');
    line = text.substr(0, end);
    // A last line without a newline takes the rest of the text. A trailing newline leaves the text
    // empty, so no extra empty line is returned.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return true;
}

std::string_view Trim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    // Text that is all blanks gives an empty view.
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace Quorvane::Platform
