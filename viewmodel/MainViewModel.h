#pragma once
// Everything the main window shows, and the window's data context. HostName, BootTime and the
// four load values are observable: a real change raises the changing notice, is stored, runs
// the value's gauge hook and raises the changed notice. The address lists and the gauge series
// are made once and announce their own changes.
#include "toolkit/model/Brush.h"
#include "toolkit/model/ObservableObject.h"
#include "toolkit/model/VariantTypes.h"

#include <QString>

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
    [[nodiscard]] double CpuValue() const { return _cpuValue; }
    [[nodiscard]] double MemValue() const { return _memValue; }
    [[nodiscard]] double DiskValue() const { return _diskValue; }
    [[nodiscard]] double NetValue() const { return _netValue; }
    [[nodiscard]] const StringListPtr& IpList() const { return _ipList; }
    [[nodiscard]] const StringListPtr& SubnetList() const { return _subnetList; }
    [[nodiscard]] const StringListPtr& GatewayList() const { return _gatewayList; }
    [[nodiscard]] const StringListPtr& DnsList() const { return _dnsList; }
    [[nodiscard]] const SeriesArrayPtr& CpuSeries() const { return _cpuSeries; }
    [[nodiscard]] const SeriesArrayPtr& MemSeries() const { return _memSeries; }
    [[nodiscard]] const SeriesArrayPtr& DiskSeries() const { return _diskSeries; }
    [[nodiscard]] const SeriesArrayPtr& NetSeries() const { return _netSeries; }

    void SetHostName(const QString& value);
    void SetBootTime(const QString& value);
    void SetCpuValue(double value);
    void SetMemValue(double value);
    void SetDiskValue(double value);
    void SetNetValue(double value);

    // Copies the snapshot's texts through the setters and its lists into the address lists,
    // announcing only real changes.
    void SyncNetworkInfo(const NetworkInfo& data);

private:
    friend class MainViewModelTestPeer;

    static void UpdateList(StringList& list, const std::vector<std::string>& newData);
    static SeriesArrayPtr CreateGaugeSeries(const BrushPtr& initialColor);
    static void UpdateSeriesColor(const SeriesArray& series, double value, const BrushPtr& normalColor);

    void OnCpuValueChanged(double value);
    void OnMemValueChanged(double value);
    void OnDiskValueChanged(double value);
    void OnNetValueChanged(double value);

    QString _hostName;
    QString _bootTime;
    double _cpuValue = 0;
    double _memValue = 0;
    double _diskValue = 0;
    double _netValue = 0;
    StringListPtr _ipList;
    StringListPtr _subnetList;
    StringListPtr _gatewayList;
    StringListPtr _dnsList;
    SeriesArrayPtr _cpuSeries;
    SeriesArrayPtr _memSeries;
    SeriesArrayPtr _diskSeries;
    SeriesArrayPtr _netSeries;
};

} // namespace Quorvane
