#pragma once
// The window's gauges, top to bottom: the one list the view model's values and series, the
// binding property table's records and the layout's gauge cells are all made from. A further
// gauge is one more row here (and its named accessors in MainViewModel).
#include "toolkit/model/Brush.h"
#include "toolkit/model/NamedColors.h"

#include <cstddef>
#include <iterator>

namespace Quorvane {

struct GaugeRow {
    const char* Caption;              // shown in the ring
    const char* Stem;                 // its bound properties are Stem + "Series" and Stem + "Value"
    const BrushPtr& (*NormalColor)(); // the ring's colour up to the alert threshold
};

inline constexpr GaugeRow GaugeTable[] = {
    {"CPU", "Cpu", &Brushes::PaleGreen},
    {"MEM", "Mem", &Brushes::SkyBlue},
    {"DISK", "Disk", &Brushes::Plum},
    {"NET", "Net", &Brushes::Khaki},
};

inline constexpr std::size_t GaugeCount = std::size(GaugeTable);

// The rows by name, for the named accessors.
enum GaugeIndex : std::size_t { CpuGauge, MemGauge, DiskGauge, NetGauge };

} // namespace Quorvane
