#include "viewmodel/MainViewModel.h"

#include "sampling/NetworkInfo.h"
#include "toolkit/model/NamedColors.h"
#include "toolkit/model/PieSeries.h"
#include "viewmodel/ProgramIdentity.h"

#include <initializer_list>
#include <memory>

namespace Quorvane {
namespace {

// One changing and one changed argument per observable property, made once and passed with
// every notice of that name.
struct Notice {
    explicit Notice(const char* name) : Changing(QString::fromLatin1(name)), Changed(QString::fromLatin1(name)) {}
    PropertyChangingEventArgs Changing;
    PropertyChangedEventArgs Changed;
};

const Notice HostNameNotice("HostName");
const Notice BootTimeNotice("BootTime");
const Notice CpuValueNotice("CpuValue");
const Notice MemValueNotice("MemValue");
const Notice DiskValueNotice("DiskValue");
const Notice NetValueNotice("NetValue");

constexpr double AlertThreshold = 80.0;
constexpr double GaugeInnerRadius = 12;
constexpr double GaugeMaxRadialColumnWidth = 2;
constexpr double GaugeHoverPushout = 0;

QString ToText(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

} // namespace

MainViewModel::MainViewModel()
    : _ipList(std::make_shared<StringList>()),
      _subnetList(std::make_shared<StringList>()),
      _gatewayList(std::make_shared<StringList>()),
      _dnsList(std::make_shared<StringList>()),
      _cpuSeries(CreateGaugeSeries(Brushes::PaleGreen())),
      _memSeries(CreateGaugeSeries(Brushes::SkyBlue())),
      _diskSeries(CreateGaugeSeries(Brushes::Plum())),
      _netSeries(CreateGaugeSeries(Brushes::Khaki()))
{
}

QString MainViewModel::AppName()
{
    return ProgramIdentity::BuildName();
}

QString MainViewModel::AppVersion()
{
    return ProgramIdentity::BuildVersion();
}

void MainViewModel::SetHostName(const QString& value)
{
    SetProperty(_hostName, value, HostNameNotice.Changing, HostNameNotice.Changed);
}

void MainViewModel::SetBootTime(const QString& value)
{
    SetProperty(_bootTime, value, BootTimeNotice.Changing, BootTimeNotice.Changed);
}

void MainViewModel::SetCpuValue(double value)
{
    SetProperty(_cpuValue, value, CpuValueNotice.Changing, CpuValueNotice.Changed,
                [this](double stored) { OnCpuValueChanged(stored); });
}

void MainViewModel::SetMemValue(double value)
{
    SetProperty(_memValue, value, MemValueNotice.Changing, MemValueNotice.Changed,
                [this](double stored) { OnMemValueChanged(stored); });
}

void MainViewModel::SetDiskValue(double value)
{
    SetProperty(_diskValue, value, DiskValueNotice.Changing, DiskValueNotice.Changed,
                [this](double stored) { OnDiskValueChanged(stored); });
}

void MainViewModel::SetNetValue(double value)
{
    SetProperty(_netValue, value, NetValueNotice.Changing, NetValueNotice.Changed,
                [this](double stored) { OnNetValueChanged(stored); });
}

void MainViewModel::SyncNetworkInfo(const NetworkInfo& data)
{
    SetHostName(ToText(data.Host));
    SetBootTime(ToText(data.Boot));
    UpdateList(*_ipList, data.IPs);
    UpdateList(*_subnetList, data.Subnets);
    UpdateList(*_gatewayList, data.Gateways);
    UpdateList(*_dnsList, data.DNSs);
}

// Any difference, even of order alone, rebuilds the whole list: one reset, then one addition
// per string.
void MainViewModel::UpdateList(StringList& list, const std::vector<std::string>& newData)
{
    bool same = list.Count() == static_cast<int>(newData.size());
    for (int i = 0; same && i < list.Count(); ++i)
        same = ObservableEquals(list[i], ToText(newData[static_cast<std::size_t>(i)]));
    if (same)
        return;
    list.Clear();
    for (const auto& item : newData)
        list.Add(ToText(item));
}

SeriesArrayPtr MainViewModel::CreateGaugeSeries(const BrushPtr& initialColor)
{
    const Argb color = ColorOf(initialColor.get());
    auto array = std::make_shared<SeriesArray>();
    auto pie = std::make_shared<PieSeries<double>>();
    pie->SetValues(std::make_shared<PieSeries<double>::ValueList>(std::initializer_list<double>{0.0}));
    pie->SetInnerRadius(GaugeInnerRadius);
    pie->SetMaxRadialColumnWidth(GaugeMaxRadialColumnWidth);
    pie->SetHoverPushout(GaugeHoverPushout);
    pie->SetFill(std::make_shared<const SolidColorPaint>(color));
    array->push_back(std::move(pie));
    return array;
}

// The fill is replaced before the value, with a new paint on every call. The value is stored
// as given (no clamping; NaN passes). A series that is not a gauge's pie series, or whose value
// list is missing or empty, is left without the part it lacks instead of failing.
void MainViewModel::UpdateSeriesColor(const SeriesArray& series, double value, const BrushPtr& normalColor)
{
    if (series.empty())
        return;
    auto* pie = dynamic_cast<PieSeries<double>*>(series.front().get());
    if (!pie)
        return;
    const BrushPtr& brush = value > AlertThreshold ? Brushes::Crimson() : normalColor;
    pie->SetFill(std::make_shared<const SolidColorPaint>(ColorOf(brush.get())));
    if (const auto& values = pie->Values(); values && values->Count() > 0)
        values->SetAt(0, value);
}

void MainViewModel::OnCpuValueChanged(double value)
{
    UpdateSeriesColor(*_cpuSeries, value, Brushes::PaleGreen());
}

void MainViewModel::OnMemValueChanged(double value)
{
    UpdateSeriesColor(*_memSeries, value, Brushes::SkyBlue());
}

void MainViewModel::OnDiskValueChanged(double value)
{
    UpdateSeriesColor(*_diskSeries, value, Brushes::Plum());
}

void MainViewModel::OnNetValueChanged(double value)
{
    UpdateSeriesColor(*_netSeries, value, Brushes::Khaki());
}

} // namespace Quorvane
