#pragma once
// The property-change notification base: a changing notice before a new value is stored and a
// changed notice after, each passing the sender and an argument that names the property.
// Arguments are made once per property name by the derived class and reused for every notice.
#include <QObject>
#include <QString>

#include <cmath>
#include <utility>

namespace Quorvane {

class PropertyChangingEventArgs {
public:
    explicit PropertyChangingEventArgs(QString propertyName) : _propertyName(std::move(propertyName)) {}
    [[nodiscard]] const QString& PropertyName() const { return _propertyName; }

private:
    QString _propertyName;
};

class PropertyChangedEventArgs {
public:
    explicit PropertyChangedEventArgs(QString propertyName) : _propertyName(std::move(propertyName)) {}
    [[nodiscard]] const QString& PropertyName() const { return _propertyName; }

private:
    QString _propertyName;
};

// Equality as the observable setters use it: texts compare exactly; doubles compare equal
// (so 0 and -0 are equal) or are both NaN.
inline bool ObservableEquals(const QString& a, const QString& b)
{
    return a == b;
}
inline bool ObservableEquals(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

class ObservableObject : public QObject {
    Q_OBJECT
public:
    explicit ObservableObject(QObject* parent = nullptr) : QObject(parent) {}

signals:
    void PropertyChanging(QObject* sender, const Quorvane::PropertyChangingEventArgs& e);
    void PropertyChanged(QObject* sender, const Quorvane::PropertyChangedEventArgs& e);

protected:
    void OnPropertyChanging(const PropertyChangingEventArgs& e) { emit PropertyChanging(this, e); }
    void OnPropertyChanged(const PropertyChangedEventArgs& e) { emit PropertyChanged(this, e); }

    // The observable setter: nothing when the stored value equals value; otherwise the
    // changing notice, the store, afterStore(value), the changed notice. True when it changed.
    template <typename T, typename AfterStore>
    bool SetProperty(T& field, const T& value, const PropertyChangingEventArgs& changing,
                     const PropertyChangedEventArgs& changed, AfterStore&& afterStore)
    {
        if (ObservableEquals(field, value))
            return false;
        OnPropertyChanging(changing);
        field = value;
        afterStore(field);
        OnPropertyChanged(changed);
        return true;
    }

    template <typename T>
    bool SetProperty(T& field, const T& value, const PropertyChangingEventArgs& changing,
                     const PropertyChangedEventArgs& changed)
    {
        return SetProperty(field, value, changing, changed, [](const T&) {});
    }
};

} // namespace Quorvane
