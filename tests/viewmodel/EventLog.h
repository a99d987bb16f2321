/*
 * Test helpers that reach into a view model's gauge series and record everything it announces. The
 * free functions expect the first series in a gauge to be a PieSeries<double> whose fill is a
 * SolidColorPaint; the reference dynamic_casts throw std::bad_cast otherwise. EventLog subscribes
 * in its constructor to property notices, to each gauge's fill and values, and to each address
 * list, and appends to Lines in the order the announcements arrive. Announcements made before it
 * is built are not logged, which lets tests leave their setup out.
 */
#pragma once
// Writes every announcement of a view model into one ordered log of short lines:
// "changing X" / "changed X" for notices, "fill Cpu #AARRGGBB" and "value Cpu 42" for a gauge,
// "reset Ip" and "add Ip 0 192.0.2.1" for an address list.
#include "toolkit/model/PieSeries.h"
#include "viewmodel/MainViewModel.h"

#include <QObject>

#include <string>
#include <vector>

namespace Quorvane::Testing {

inline std::string ArgbText(Argb color)
{
    // Pads to eight upper-case hex digits: 0x80102030 becomes "#80102030".
    return QStringLiteral("#%1").arg(color, 8, 16, QLatin1Char('0')).toUpper().toStdString();
}

inline PieSeries<double>& PieOf(const SeriesArrayPtr& series)
{
    return dynamic_cast<PieSeries<double>&>(*series->at(0));
}

inline Argb FillColorOf(const PieSeries<double>& pie)
{
    return dynamic_cast<const SolidColorPaint&>(*pie.Fill()).Color();
}

inline Argb FillColorOf(const SeriesArrayPtr& series)
{
    return FillColorOf(PieOf(series));
}

inline double ValueOf(const SeriesArrayPtr& series)
{
    // Reads the first value without a bounds check, so the values list must hold at least one
    // item.
    return (*PieOf(series).Values())[0];
}

class EventLog {
public:
    explicit EventLog(MainViewModel& vm)
    {
        QObject::connect(&vm, &ObservableObject::PropertyChanging,
                         [this](QObject*, const PropertyChangingEventArgs& e) {
                             Lines.push_back("changing " + e.PropertyName().toStdString());
                         });
        QObject::connect(&vm, &ObservableObject::PropertyChanged, [this](QObject*, const PropertyChangedEventArgs& e) {
            Lines.push_back("changed " + e.PropertyName().toStdString());
        });
        Follow("Cpu", vm.CpuSeries());
        Follow("Mem", vm.MemSeries());
        Follow("Disk", vm.DiskSeries());
        Follow("Net", vm.NetSeries());
        Follow("Ip", *vm.IpList());
        Follow("Subnet", *vm.SubnetList());
        Follow("Gateway", *vm.GatewayList());
        Follow("Dns", *vm.DnsList());
    }

    void Follow(const std::string& name, const SeriesArrayPtr& series)
    {
        auto& pie = PieOf(series);
        // Reads the fill colour at the moment of each Changed, so every fill change logs the
        // colour that is current then.
        pie.Changed.Connect([this, name, &pie] { Lines.push_back("fill " + name + " " + ArgbText(FillColorOf(pie))); });
        pie.Values()->CollectionChanged.Connect([this, name](const CollectionChange<double>& c) {
            // Dereferences NewItem, so only actions that carry a new item can be logged;
            // QString::number writes NaN as "nan".
            Lines.push_back("value " + name + " " + QString::number(*c.NewItem).toStdString());
        });
    }

    void Follow(const std::string& name, StringList& list)
    {
        list.CollectionChanged.Connect([this, name](const CollectionChange<QString>& c) {
            // Any action other than Reset is logged as an add with its index and new item.
            if (c.Action == CollectionChangeAction::Reset)
                Lines.push_back("reset " + name);
            else
                Lines.push_back("add " + name + " " + std::to_string(c.Index) + " " + c.NewItem->toStdString());
        });
    }

    std::vector<std::string> Lines;
};

} // namespace Quorvane::Testing
