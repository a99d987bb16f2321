/*
 * Finds the literal text between the first field of a date or time picture and the next field. A
 * single quote opens or closes a quoted span whose letters count as text, and the quote marks
 * themselves are dropped. Outside quotes, a backslash makes the next character literal. For
 * example, "dd.MM.yyyy" with "dMy" skips the run "dd", collects ".", stops at 'M' and returns ".".
 */
#include "platform/windows/PictureSeparator.h"

namespace Quorvane::Platform {

std::wstring PictureSeparator(std::wstring_view picture, std::wstring_view fieldLetters)
{
    const auto isField = [&](wchar_t c) { return fieldLetters.find(c) != std::wstring_view::npos; };
    std::size_t at = 0;
    bool quoted = false;
    // Up to the first field outside quotes, then past its run of letters.
    for (; at < picture.size() && (quoted || !isField(picture[at])); ++at)
        if (picture[at] == L'\'')
            quoted = !quoted;
    if (at == picture.size())
        return {};
    const wchar_t field = picture[at];
    // A field is one letter repeated. A different field letter straight after the run, as in
    // "HHmm", ends the run and yields an empty separator.
    while (at < picture.size() && picture[at] == field)
        ++at;

    std::wstring separator;
    for (quoted = false; at < picture.size(); ++at) {
        const wchar_t c = picture[at];
        if (c == L'\'') {
            quoted = !quoted;
        } else if (!quoted && isField(c)) {
            return separator;
        } else if (!quoted && c == L'\\' && at + 1 < picture.size()) {
            separator.push_back(picture[++at]);
        } else {
            separator.push_back(c);
        }
    }
    // Text after the only field, as in "dd.", still gives an empty result.
    return {}; // no second field: nothing separates
}

} // namespace Quorvane::Platform
