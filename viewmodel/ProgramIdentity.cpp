#include "viewmodel/ProgramIdentity.h"

#include "BuildIdentity.h"

namespace Quorvane {
namespace {

// A part the project's version leaves out is written into the generated header as nothing;
// called with nothing, this gives 0 for it.
constexpr unsigned VersionPart(unsigned part = 0)
{
    return part;
}

} // namespace

QString ProgramIdentity::BuildName()
{
    return QStringLiteral(QUORVANE_BUILD_NAME);
}

QString ProgramIdentity::BuildVersion()
{
    return VersionText(VersionPart(QUORVANE_BUILD_VERSION_MAJOR), VersionPart(QUORVANE_BUILD_VERSION_MINOR),
                       VersionPart(QUORVANE_BUILD_VERSION_PATCH), VersionPart(QUORVANE_BUILD_VERSION_TWEAK));
}

QString ProgramIdentity::VersionText(unsigned major, unsigned minor, unsigned build, unsigned revision)
{
    return QStringLiteral("v%1.%2.%3.%4").arg(major).arg(minor).arg(build).arg(revision);
}

} // namespace Quorvane
