#pragma once
// The property records through which the window's bindings read MainViewModel: one per bound
// property, made on the first request and kept until the process ends. Each getter reads its
// one property directly; a number is returned as a new QVariant(double) on every read.
//
// Getters and setters fail with InvalidCastError for a source that is not a MainViewModel and
// with NullReferenceError for no source; AppName and AppVersion ignore the source. A setter
// given a value of the wrong type fails with InvalidCastError, a number setter given no value
// with NullReferenceError; neither stores anything.
#include "toolkit/model/PropertyRecord.h"

#include <cstddef>
#include <functional>

namespace Quorvane {

class BindingPropertyTable {
public:
    BindingPropertyTable() = delete;

    static const PropertyRecord& HostName();
    static const PropertyRecord& IpList();
    static const PropertyRecord& SubnetList();
    static const PropertyRecord& GatewayList();
    static const PropertyRecord& DnsList();
    static const PropertyRecord& CpuSeries();
    static const PropertyRecord& CpuValue();
    static const PropertyRecord& MemSeries();
    static const PropertyRecord& MemValue();
    static const PropertyRecord& DiskSeries();
    static const PropertyRecord& DiskValue();
    static const PropertyRecord& NetSeries();
    static const PropertyRecord& NetValue();
    static const PropertyRecord& BootTime();
    static const PropertyRecord& AppName();
    static const PropertyRecord& AppVersion();

    // The records of the gauge in that row of GaugeTable (viewmodel/Gauges.h): the named ones.
    static const PropertyRecord& GaugeSeries(std::size_t row);
    static const PropertyRecord& GaugeValue(std::size_t row);

private:
    friend class BindingPropertyTableTestPeer;

    // Every record operation passes its record through here on its way out.
    static const PropertyRecord& Requested(const PropertyRecord& record);

    // Told of every request; tests follow the order in which the layout asks with it.
    static inline std::function<void(const PropertyRecord&)> _onRequest;
};

} // namespace Quorvane
