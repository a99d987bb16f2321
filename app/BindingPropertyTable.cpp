/*
 * Builds the property records the window's bindings use to read and write MainViewModel. Each
 * record holds a name, a value type, a getter and an optional setter. Read and Write unwrap the
 * source through ViewModelOrNull and Require, and the setters turn the incoming QVariant into a
 * typed value with ToText or ToNumber. Named records come from QUORVANE_RECORD and
 * QUORVANE_GAUGE_RECORDS, and the gauge ones are kept in per-row static slots indexed by gauge
 * table row. Every public accessor hands its record back through Requested, so the request hook
 * sees each call.
 */
#include "app/BindingPropertyTable.h"

#include "toolkit/model/InvalidCastError.h"
#include "toolkit/model/NullReferenceError.h"
#include "toolkit/model/VariantTypes.h"
#include "viewmodel/Gauges.h"
#include "viewmodel/MainViewModel.h"

#include <array>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Quorvane {
namespace {

// Null when there is no source; a source of another type fails at once.
MainViewModel* ViewModelOrNull(QObject* source)
{
    // No source is not an error at this point; Require decides later whether one is needed.
    if (!source)
        return nullptr;
    auto* viewModel = qobject_cast<MainViewModel*>(source);
    if (!viewModel)
        throw InvalidCastError("the binding source is not a MainViewModel");
    return viewModel;
}

MainViewModel& Require(MainViewModel* viewModel)
{
    if (!viewModel)
        throw NullReferenceError("the binding has no source");
    return *viewModel;
}

// An invalid QVariant and one holding nullptr both count as no value.
bool HasNoValue(const QVariant& value)
{
    return !value.isValid() || value.typeId() == QMetaType::Nullptr;
}

// A text setter takes a text or no value (the null text).
QString ToText(const QVariant& value)
{
    if (HasNoValue(value))
        return {};
    // Only a QString is accepted: a number or byte array is never turned into text.
    if (value.typeId() != QMetaType::QString)
        throw InvalidCastError("the value is not a text");
    return value.toString();
}

// A number setter takes exactly a double: no conversion from other types.
double ToNumber(const QVariant& value)
{
    if (HasNoValue(value))
        throw NullReferenceError("the value is missing");
    if (value.typeId() != QMetaType::Double)
        throw InvalidCastError("the value is not a double");
    return value.toDouble();
}

// The getter's return type with reference and const removed; a getter returning const
// SeriesArrayPtr& gives SeriesArrayPtr, which is the type the record declares.
template <auto Getter>
using ValueOf = std::decay_t<decltype((std::declval<const MainViewModel&>().*Getter)())>;

template <auto Getter>
QVariant Read(QObject* source)
{
    const MainViewModel& viewModel = Require(ViewModelOrNull(source));
    return QVariant::fromValue((viewModel.*Getter)());
}

// The value is checked before the source, so a wrong value fails as such even without one.
template <auto Setter, auto Convert>
void Write(QObject* source, const QVariant& value)
{
    MainViewModel* viewModel = ViewModelOrNull(source);
    // The source's type is still checked first, since ViewModelOrNull throws on a wrong type; only
    // a missing source is reported after the value.
    auto converted = Convert(value);
    (Require(viewModel).*Setter)(std::move(converted));
}

template <auto Getter>
PropertyRecord ReadOnly(const QString& name)
{
    // The empty setter makes the record read-only.
    return PropertyRecord{name, &Read<Getter>, {}, QMetaType::fromType<ValueOf<Getter>>()};
}

template <auto Getter, auto Setter, auto Convert>
PropertyRecord Writable(const QString& name)
{
    return PropertyRecord{name, &Read<Getter>, &Write<Setter, Convert>, QMetaType::fromType<ValueOf<Getter>>()};
}

// The program's name and version belong to the class: the source is not looked at.
template <QString (*ProgramText)()>
PropertyRecord ProgramWide(const char* name)
{
    // The lambda ignores its source, so these reads work even with no data context.
    return PropertyRecord{QString::fromLatin1(name),
                          [](QObject*) { return QVariant(ProgramText()); },
                          {},
                          QMetaType::fromType<QString>()};
}

QString GaugeRecordName(std::size_t row, const char* suffix)
{
    // A stem of "Cpu" with the suffix "Series" gives "CpuSeries".
    return QString::fromLatin1(GaugeTable[row].Stem) + QLatin1String(suffix);
}

// A gauge's two records, each made by its first request and kept in its row's static slot.
template <std::size_t Row>
const PropertyRecord& SeriesSlot()
{
    // A function-local static is initialised once, even when first calls race, so every request
    // for this row returns the same object.
    static const PropertyRecord record{
        GaugeRecordName(Row, "Series"),
        [](QObject* source) { return QVariant::fromValue(Require(ViewModelOrNull(source)).GaugeSeries(Row)); },
        {},
        QMetaType::fromType<SeriesArrayPtr>()};
    return record;
}

template <std::size_t Row>
const PropertyRecord& ValueSlot()
{
    static const PropertyRecord record{
        GaugeRecordName(Row, "Value"),
        [](QObject* source) { return QVariant(Require(ViewModelOrNull(source)).GaugeValue(Row)); },
        [](QObject* source, const QVariant& value) {
            MainViewModel* viewModel = ViewModelOrNull(source);
            // Same order as Write: a wrong or missing value throws before a missing source is
            // reported, and nothing is stored either way.
            const double converted = ToNumber(value);
            Require(viewModel).SetGaugeValue(Row, converted);
        },
        QMetaType::fromType<double>()};
    return record;
}

using Slot = const PropertyRecord& (*)();

// Expands to one slot function per row, 0 to GaugeCount - 1, so a row chosen at run time still
// reaches a record built only once.
template <std::size_t... Rows>
constexpr std::array<Slot, GaugeCount> SeriesSlots(std::index_sequence<Rows...>)
{
    return {&SeriesSlot<Rows>...};
}

template <std::size_t... Rows>
constexpr std::array<Slot, GaugeCount> ValueSlots(std::index_sequence<Rows...>)
{
    return {&ValueSlot<Rows>...};
}

// Filled while compiling: index i holds the slot function of row i.
constexpr auto GaugeSeriesSlots = SeriesSlots(std::make_index_sequence<GaugeCount>());
constexpr auto GaugeValueSlots = ValueSlots(std::make_index_sequence<GaugeCount>());

// The row of a named gauge, found while compiling: a stem missing from the table does not build.
consteval std::size_t RowOf(std::string_view stem)
{
    // A linear search; if two rows shared a stem, the first would win.
    for (std::size_t row = 0; row < GaugeCount; ++row) {
        if (GaugeTable[row].Stem == stem)
            return row;
    }
    // A throw reached in a consteval function stops compilation, so a stem given to
    // QUORVANE_GAUGE_RECORDS that is absent from the table is a build error.
    throw "no gauge of that name";
}

} // namespace

// The hook runs on every request, repeated ones for the same record included, before the reference
// is handed back.
const PropertyRecord& BindingPropertyTable::Requested(const PropertyRecord& record)
{
    if (_onRequest)
        _onRequest(record);
    return record;
}

// Each record is made by the first call and kept in its function's static slot.
#define QUORVANE_RECORD(Property, ...)                                                                                 \
    const PropertyRecord& BindingPropertyTable::Property()                                                             \
    {                                                                                                                  \
        static const PropertyRecord record = __VA_ARGS__(#Property);                                                   \
        return Requested(record);                                                                                      \
    }

// A gauge's named records are the ones of its row in the gauge table.
#define QUORVANE_GAUGE_RECORDS(Stem)                                                                                   \
    const PropertyRecord& BindingPropertyTable::Stem##Series()                                                         \
    {                                                                                                                  \
        return GaugeSeries(RowOf(#Stem));                                                                              \
    }                                                                                                                  \
    const PropertyRecord& BindingPropertyTable::Stem##Value()                                                          \
    {                                                                                                                  \
        return GaugeValue(RowOf(#Stem));                                                                               \
    }

const PropertyRecord& BindingPropertyTable::GaugeSeries(std::size_t row)
{
    // at() throws std::out_of_range for a row of GaugeCount or more; the slot builds the record on
    // its first call.
    return Requested(GaugeSeriesSlots.at(row)());
}

const PropertyRecord& BindingPropertyTable::GaugeValue(std::size_t row)
{
    return Requested(GaugeValueSlots.at(row)());
}

// Each line defines one public accessor, and the property name is passed to the factory as text,
// so every record is named after its accessor.
QUORVANE_RECORD(HostName, Writable<&MainViewModel::HostName, &MainViewModel::SetHostName, &ToText>)
QUORVANE_RECORD(IpList, ReadOnly<&MainViewModel::IpList>)
QUORVANE_RECORD(SubnetList, ReadOnly<&MainViewModel::SubnetList>)
QUORVANE_RECORD(GatewayList, ReadOnly<&MainViewModel::GatewayList>)
QUORVANE_RECORD(DnsList, ReadOnly<&MainViewModel::DnsList>)
QUORVANE_GAUGE_RECORDS(Cpu)
QUORVANE_GAUGE_RECORDS(Mem)
QUORVANE_GAUGE_RECORDS(Disk)
QUORVANE_GAUGE_RECORDS(Net)
QUORVANE_RECORD(BootTime, Writable<&MainViewModel::BootTime, &MainViewModel::SetBootTime, &ToText>)
QUORVANE_RECORD(AppName, ProgramWide<&MainViewModel::AppName>)
QUORVANE_RECORD(AppVersion, ProgramWide<&MainViewModel::AppVersion>)

#undef QUORVANE_GAUGE_RECORDS
#undef QUORVANE_RECORD

} // namespace Quorvane
