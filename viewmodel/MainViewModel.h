#pragma once
// Everything the main window shows, and the window's data context. HostName, BootTime and the
// four load values are observable: a real change raises the changing notice, is stored, runs
// the value's gauge hook and raises the changed notice. The address lists and the gauge series
// are made once and announce their own changes.
#include "toolkit/model/Brush.h"
#include "toolkit/model/ObservableObject.h"
#include "toolkit/model/VariantTypes.h"
#include "viewmodel/Gauges.h"

#include <QString>

#include <array>
#include <string>
#include <vector>

namespace Quorvane {

class NetworkInfo;

class MainViewModel : public ObservableObject {
    Q_OBJECT
public:
    MainViewModel();

    [[nodiscard]] static QString AppName();
    [[nodiscard]] static QString AppVersion();

    [[nodiscard]] const QString& HostName() const { return _hostName; }
    [[nodiscard]] const QString& BootTime() const { return _bootTime; }
    [[nodiscard]] double CpuValue() const { return GaugeValue(CpuGauge); }
    [[nodiscard]] double MemValue() const { return GaugeValue(MemGauge); }
    [[nodiscard]] double DiskValue() const { return GaugeValue(DiskGauge); }
    [[nodiscard]] double NetValue() const { return GaugeValue(NetGauge); }
    [[nodiscard]] const StringListPtr& IpList() const { return _ipList; }
    [[nodiscard]] const StringListPtr& SubnetList() const { return _subnetList; }
    [[nodiscard]] const StringListPtr& GatewayList() const { return _gatewayList; }
    [[nodiscard]] const StringListPtr& DnsList() const { return _dnsList; }
    [[nodiscard]] const SeriesArrayPtr& CpuSeries() const { return GaugeSeries(CpuGauge); }
    [[nodiscard]] const SeriesArrayPtr& MemSeries() const { return GaugeSeries(MemGauge); }
    [[nodiscard]] const SeriesArrayPtr& DiskSeries() const { return GaugeSeries(DiskGauge); }
    [[nodiscard]] const SeriesArrayPtr& NetSeries() const { return GaugeSeries(NetGauge); }

    // A gauge's load value and series by its row in GaugeTable.
    [[nodiscard]] double GaugeValue(std::size_t row) const { return _gaugeValues.at(row); }
    [[nodiscard]] const SeriesArrayPtr& GaugeSeries(std::size_t row) const { return _gaugeSeries.at(row); }

    void SetHostName(const QString& value);
    void SetBootTime(const QString& value);
    void SetCpuValue(double value) { SetGaugeValue(CpuGauge, value); }
    void SetMemValue(double value) { SetGaugeValue(MemGauge, value); }
    void SetDiskValue(double value) { SetGaugeValue(DiskGauge, value); }
    void SetNetValue(double value) { SetGaugeValue(NetGauge, value); }
    // Stores a real change of the gauge's value, recolours its series and replaces its value.
    void SetGaugeValue(std::size_t row, double value);

    // Copies the snapshot's texts through the setters and its lists into the address lists,
    // announcing only real changes.
    void SyncNetworkInfo(const NetworkInfo& data);

private:
    friend class MainViewModelTestPeer;

    static void UpdateList(StringList& list, const std::vector<std::string>& newData);
    static SeriesArrayPtr CreateGaugeSeries(const BrushPtr& initialColor);
    static void UpdateSeriesColor(const SeriesArray& series, double value, const BrushPtr& normalColor);

    QString _hostName;
    QString _bootTime;
    std::array<double, GaugeCount> _gaugeValues{};
    std::array<SeriesArrayPtr, GaugeCount> _gaugeSeries;
    StringListPtr _ipList;
    StringListPtr _subnetList;
    StringListPtr _gatewayList;
    StringListPtr _dnsList;
};

} // namespace Quorvane
