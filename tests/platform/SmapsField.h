#pragma once
// Reading this process's own memory map in tests: one field of one mapping's smaps entry.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace Quorvane::Testing {

// One field (in kB) of the /proc/self/smaps entry of the mapping that starts at `start`; -1 when
// there is no such mapping or field.
inline long MappingField(const void* start, const std::string& field)
{
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "%lx-", reinterpret_cast<unsigned long>(start));
    std::ifstream smaps("/proc/self/smaps");
    bool inMapping = false;
    for (std::string line; std::getline(smaps, line);) {
        if (line.find(':') == std::string::npos || line.find(' ') < line.find(':'))
            inMapping = line.rfind(prefix, 0) == 0; // a mapping's header line
        else if (inMapping && line.rfind(field + ":", 0) == 0)
            return std::atol(line.c_str() + field.size() + 1);
    }
    return -1;
}

} // namespace Quorvane::Testing
