#include "viewmodel/MainViewModel.h"

#include "sampling/NetworkInfo.h"
#include "toolkit/model/NamedColors.h"
#include "toolkit/model/PieSeries.h"
#include "viewmodel/ProgramIdentity.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace Quorvane {
namespace {

// One changing and one changed argument per observable property, made once and passed with
// every notice of that name.
struct Notice {
    explicit Notice(const QString& name) : Changing(name), Changed(name) {}
    PropertyChangingEventArgs Changing;
    PropertyChangedEventArgs Changed;
};

const Notice HostNameNotice(QStringLiteral("HostName"));
const Notice BootTimeNotice(QStringLiteral("BootTime"));

// A gauge's value notice is named Stem + "Value".
const Notice& GaugeValueNotice(std::size_t row)
{
    static const auto notices = [] {
        std::vector<Notice> made;
        for (const GaugeRow& gauge : GaugeTable)
            made.emplace_back(QString::fromLatin1(gauge.Stem) + QLatin1String("Value"));
        return made;
    }();
    return notices.at(row);
}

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
      _dnsList(std::make_shared<StringList>())
{
    for (std::size_t row = 0; row < GaugeCount; ++row)
        _gaugeSeries.at(row) = CreateGaugeSeries(GaugeTable[row].NormalColor());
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

void MainViewModel::SetGaugeValue(std::size_t row, double value)
{
    const Notice& notice = GaugeValueNotice(row);
    SetProperty(_gaugeValues.at(row), value, notice.Changing, notice.Changed, [this, row](double stored) {
        UpdateSeriesColor(*_gaugeSeries.at(row), stored, GaugeTable[row].NormalColor());
    });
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

} // namespace Quorvane
