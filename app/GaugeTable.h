#pragma once
// The window's gauges, top to bottom. The binding property table makes each gauge's two records
// from its row and the layout builds one gauge cell per row, so a further gauge is one more row
// here beside its properties in the view model.
#include "viewmodel/MainViewModel.h"

#include <cstddef>
#include <iterator>

namespace Quorvane {

struct GaugeRow {
    const char* Caption; // shown in the ring
    const char* Stem;    // the records are named Stem + "Series" and Stem + "Value"
    const SeriesArrayPtr& (MainViewModel::*Series)() const;
    double (MainViewModel::*Value)() const;
    void (MainViewModel::*SetValue)(double);
};

inline constexpr GaugeRow GaugeTable[] = {
    {"CPU", "Cpu", &MainViewModel::CpuSeries, &MainViewModel::CpuValue, &MainViewModel::SetCpuValue},
    {"MEM", "Mem", &MainViewModel::MemSeries, &MainViewModel::MemValue, &MainViewModel::SetMemValue},
    {"DISK", "Disk", &MainViewModel::DiskSeries, &MainViewModel::DiskValue, &MainViewModel::SetDiskValue},
    {"NET", "Net", &MainViewModel::NetSeries, &MainViewModel::NetValue, &MainViewModel::SetNetValue},
};

inline constexpr std::size_t GaugeCount = std::size(GaugeTable);

} // namespace Quorvane
