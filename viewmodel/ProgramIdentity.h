#pragma once
// The program's name and version texts, made from the identity the build carries.
#include <QString>

namespace Quorvane {

class ProgramIdentity {
public:
    ProgramIdentity() = delete;

    // This build's name, and "v" with its four-part version.
    [[nodiscard]] static QString BuildName();
    [[nodiscard]] static QString BuildVersion();

    // "v" and the four parts, dot-separated.
    [[nodiscard]] static QString VersionText(unsigned major, unsigned minor, unsigned build, unsigned revision);
};

} // namespace Quorvane
