#include "app/BindingPropertyTable.h"

#include "toolkit/InvalidCastError.h"
#include "toolkit/NullReferenceError.h"
#include "toolkit/VariantTypes.h"
#include "viewmodel/MainViewModel.h"

#include <type_traits>
#include <utility>

namespace Quorvane {
namespace {

// Null when there is no source; a source of another type fails at once.
MainViewModel* ViewModelOrNull(QObject* source)
{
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

bool HasNoValue(const QVariant& value)
{
    return !value.isValid() || value.typeId() == QMetaType::Nullptr;
}

// A text setter takes a text or no value (the null text).
QString ToText(const QVariant& value)
{
    if (HasNoValue(value))
        return {};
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
    auto converted = Convert(value);
    (Require(viewModel).*Setter)(std::move(converted));
}

template <auto Getter>
PropertyRecord ReadOnly(const char* name)
{
    return PropertyRecord{QString::fromLatin1(name), &Read<Getter>, {}, QMetaType::fromType<ValueOf<Getter>>()};
}

template <auto Getter, auto Setter, auto Convert>
PropertyRecord Writable(const char* name)
{
    return PropertyRecord{QString::fromLatin1(name), &Read<Getter>, &Write<Setter, Convert>,
                          QMetaType::fromType<ValueOf<Getter>>()};
}

// The program's name and version belong to the class: the source is not looked at.
template <QString (*ProgramText)()>
PropertyRecord ProgramWide(const char* name)
{
    return PropertyRecord{QString::fromLatin1(name), [](QObject*) { return QVariant(ProgramText()); }, {},
                          QMetaType::fromType<QString>()};
}

} // namespace

// Each record is made by the first call and kept in its function's static slot.
#define QUORVANE_RECORD(Property, ...)                                   \
    const PropertyRecord& BindingPropertyTable::Property()              \
    {                                                                    \
        static const PropertyRecord record = __VA_ARGS__(#Property);     \
        return record;                                                   \
    }

QUORVANE_RECORD(HostName, Writable<&MainViewModel::HostName, &MainViewModel::SetHostName, &ToText>)
QUORVANE_RECORD(IpList, ReadOnly<&MainViewModel::IpList>)
QUORVANE_RECORD(SubnetList, ReadOnly<&MainViewModel::SubnetList>)
QUORVANE_RECORD(GatewayList, ReadOnly<&MainViewModel::GatewayList>)
QUORVANE_RECORD(DnsList, ReadOnly<&MainViewModel::DnsList>)
QUORVANE_RECORD(CpuSeries, ReadOnly<&MainViewModel::CpuSeries>)
QUORVANE_RECORD(CpuValue, Writable<&MainViewModel::CpuValue, &MainViewModel::SetCpuValue, &ToNumber>)
QUORVANE_RECORD(MemSeries, ReadOnly<&MainViewModel::MemSeries>)
QUORVANE_RECORD(MemValue, Writable<&MainViewModel::MemValue, &MainViewModel::SetMemValue, &ToNumber>)
QUORVANE_RECORD(DiskSeries, ReadOnly<&MainViewModel::DiskSeries>)
QUORVANE_RECORD(DiskValue, Writable<&MainViewModel::DiskValue, &MainViewModel::SetDiskValue, &ToNumber>)
QUORVANE_RECORD(NetSeries, ReadOnly<&MainViewModel::NetSeries>)
QUORVANE_RECORD(NetValue, Writable<&MainViewModel::NetValue, &MainViewModel::SetNetValue, &ToNumber>)
QUORVANE_RECORD(BootTime, Writable<&MainViewModel::BootTime, &MainViewModel::SetBootTime, &ToText>)
QUORVANE_RECORD(AppName, ProgramWide<&MainViewModel::AppName>)
QUORVANE_RECORD(AppVersion, ProgramWide<&MainViewModel::AppVersion>)

#undef QUORVANE_RECORD

} // namespace Quorvane
