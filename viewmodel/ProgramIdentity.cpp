/*
 * Turns the build identity macros, when the generated header supplies them, into a display name
 * and a "v"-prefixed version text. BuildName and BuildVersion pass the compiled-in parts to
 * NameText and VersionText, which hold the rules and take plain strings. An empty name gives
 * Quorvane. An empty major part, or any part that is not wholly a decimal number, gives the bare
 * prefix, while an empty later part counts as 0.
 */
#include "viewmodel/ProgramIdentity.h"

#if __has_include("BuildIdentity.h")
#include "BuildIdentity.h"
#endif

#include <array>
#include <charconv>
#include <optional>

// The version parts are written into the generated header as bare numbers, empty when the
// build has none; spelling them as text lets an empty part be told apart from 0.
#define QUORVANE_TEXT_OF_(x) #x
// Two levels let the argument expand to its number before # spells it; a single level would spell
// the macro's name.
#define QUORVANE_TEXT_OF(x) QUORVANE_TEXT_OF_(x)

namespace Quorvane {
namespace {

#ifdef QUORVANE_BUILD_NAME
constexpr std::string_view BuildNamePart = QUORVANE_BUILD_NAME;
#else
constexpr std::string_view BuildNamePart;
#endif

#if defined(QUORVANE_BUILD_VERSION_MAJOR) && defined(QUORVANE_BUILD_VERSION_MINOR) &&                                  \
    defined(QUORVANE_BUILD_VERSION_PATCH) && defined(QUORVANE_BUILD_VERSION_TWEAK)
constexpr std::array<std::string_view, 4> BuildVersionParts{
    QUORVANE_TEXT_OF(QUORVANE_BUILD_VERSION_MAJOR), QUORVANE_TEXT_OF(QUORVANE_BUILD_VERSION_MINOR),
    QUORVANE_TEXT_OF(QUORVANE_BUILD_VERSION_PATCH), QUORVANE_TEXT_OF(QUORVANE_BUILD_VERSION_TWEAK)};
#else
constexpr std::array<std::string_view, 4> BuildVersionParts{};
#endif

const QString DefaultName = QStringLiteral("Quorvane");
const QString VersionPrefix = QStringLiteral("v");

std::optional<unsigned> ParsePart(std::string_view text)
{
    if (text.empty())
        return 0u;
    unsigned number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // A sign, overflow or trailing text fails here; "12a" stops at 'a', so end is short and the
    // whole version falls back to "v".
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

} // namespace

QString ProgramIdentity::BuildName()
{
    return NameText(BuildNamePart);
}

QString ProgramIdentity::BuildVersion()
{
    const auto& p = BuildVersionParts;
    return VersionText(p[0], p[1], p[2], p[3]);
}

QString ProgramIdentity::NameText(std::string_view name)
{
    if (name.empty())
        return DefaultName;
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QString ProgramIdentity::VersionText(std::string_view major, std::string_view minor, std::string_view build,
                                     std::string_view revision)
{
    if (major.empty())
        return VersionPrefix;
    QString text = VersionPrefix;
    const std::array<std::string_view, 4> parts{major, minor, build, revision};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto number = ParsePart(parts[i]);
        if (!number)
            return VersionPrefix;
        if (i > 0)
            text += u'.';
        text += QString::number(*number);
    }
    return text;
}

} // namespace Quorvane
