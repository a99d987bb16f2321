#include "platform/linux/StrftimeSeparators.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

namespace Quorvane::Platform {
namespace {

struct Piece {
    char Field = 0; // the conversion character, or 0 for literal text
    std::string Literal;
};

// What a composite conversion stands for; nullptr for a simple one.
const char* Expansion(char conversion)
{
    switch (conversion) {
    case 'D':
    case 'x': return "%m/%d/%y";
    case 'F': return "%Y-%m-%d";
    case 'T':
    case 'X': return "%H:%M:%S";
    case 'R': return "%H:%M";
    case 'r': return "%I:%M:%S %p";
    default: return nullptr;
    }
}

void AppendLiteral(std::vector<Piece>& pieces, std::string_view text)
{
    if (pieces.empty() || pieces.back().Field != 0)
        pieces.push_back(Piece{});
    pieces.back().Literal += text;
}

void Tokenise(std::string_view format, std::vector<Piece>& pieces, int depth)
{
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            AppendLiteral(pieces, format.substr(i, 1));
            continue;
        }
        // Skip glibc's flags, a field width and the E/O modifiers.
        std::size_t j = i + 1;
        while (j < format.size() && std::string_view("_-0^#").find(format[j]) != std::string_view::npos)
            ++j;
        while (j < format.size() && format[j] >= '0' && format[j] <= '9')
            ++j;
        if (j < format.size() && (format[j] == 'E' || format[j] == 'O'))
            ++j;
        if (j >= format.size())
            return;
        const char conversion = format[j];
        i = j;
        if (conversion == '%')
            AppendLiteral(pieces, "%");
        else if (conversion == 'n')
            AppendLiteral(pieces, "\n");
        else if (conversion == 't')
            AppendLiteral(pieces, "\t");
        else if (const char* expanded = Expansion(conversion); expanded && depth < 4)
            Tokenise(expanded, pieces, depth + 1);
        else
            pieces.push_back(Piece{conversion, {}});
    }
}

// Punctuation and spaces of ASCII; letters, digits and every character beyond ASCII (the
// units and words of a format, such as 年 or 시) are not separators.
bool IsSeparatorText(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte == ' ' || (byte < 0x80 && std::ispunct(byte));
    });
}

// The text that stands between every two neighbouring fields, where it is the same each time
// and a separator; otherwise the fallback.
std::string SeparatorBetweenFields(std::string_view format, std::string_view fields, std::string fallback)
{
    std::vector<Piece> pieces;
    Tokenise(format, pieces, 0);
    auto isField = [&](const Piece& piece) {
        return piece.Field != 0 && fields.find(piece.Field) != std::string_view::npos;
    };
    std::optional<std::string> separator;
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        if (!isField(pieces[i]))
            continue;
        if (isField(pieces[i + 1]))
            return fallback; // fields side by side: nothing separates them
        if (i + 2 >= pieces.size() || pieces[i + 1].Field != 0 || !isField(pieces[i + 2]))
            continue;
        const std::string& gap = pieces[i + 1].Literal;
        if (!IsSeparatorText(gap) || (separator && *separator != gap))
            return fallback;
        separator = gap;
    }
    return separator.value_or(fallback);
}

} // namespace

DateTimeSeparators SeparatorsFromFormats(std::string_view dateFormat, std::string_view timeFormat)
{
    return DateTimeSeparators{
        SeparatorBetweenFields(dateFormat, "deymYCbBh", "/"),
        SeparatorBetweenFields(timeFormat, "HIklMS", ":"),
    };
}

bool WritesEraYear(std::string_view dateFormat)
{
    for (std::size_t i = 0; i < dateFormat.size(); ++i) {
        if (dateFormat[i] != '%')
            continue;
        std::size_t j = i + 1;
        while (j < dateFormat.size() && std::string_view("_-0^#").find(dateFormat[j]) != std::string_view::npos)
            ++j;
        while (j < dateFormat.size() && dateFormat[j] >= '0' && dateFormat[j] <= '9')
            ++j;
        if (j + 1 < dateFormat.size() && dateFormat[j] == 'E' &&
            std::string_view("yYC").find(dateFormat[j + 1]) != std::string_view::npos)
            return true;
        i = j; // past the conversion, so that "%%" stays a literal
    }
    return false;
}

} // namespace Quorvane::Platform
