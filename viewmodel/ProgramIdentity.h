#pragma once
// The program's name and version texts, made from the identity the build carries.
#include <QString>

#include <string_view>

namespace Quorvane {

class ProgramIdentity {
public:
    ProgramIdentity() = delete;

    // This build's name ("Quorvane" when it carries none) and "v" with its four-part version
    // ("v" alone when it carries none).
    [[nodiscard]] static QString BuildName();
    [[nodiscard]] static QString BuildVersion();

    // The same from the texts a build wrote for its name and version parts; an empty text is
    // a part the build left out. A version with a major number writes all four parts, a
    // missing one as 0; a version without one, or with a part that is not a decimal number,
    // counts as none.
    [[nodiscard]] static QString NameText(std::string_view name);
    [[nodiscard]] static QString VersionText(std::string_view major, std::string_view minor, std::string_view build,
                                             std::string_view revision);
};

} // namespace Quorvane
