#pragma once
// The Linux adapter enumeration, with the resolver's files open to replacement. It reads the
// network namespace of the calling thread.
#include <vector>

#include "platform/AdapterAddresses.h"
#include "platform/linux/ResolverConf.h"

namespace Quorvane::Platform {

std::vector<Adapter> EnumerateAdapters(const ResolverFiles& files);

} // namespace Quorvane::Platform
