#pragma once
// The bindings of one window, which all take the window's data context as their source.
#include "toolkit/Binding.h"

#include <QPointer>

#include <memory>
#include <vector>

namespace Quorvane {

class BindingScope {
public:
    // The binding lives as long as the scope; a binding made after the data context is set
    // takes that context at once.
    Binding& Bind(const PropertyRecord& record, Binding::Apply apply, QString stringFormat = {});

    // Sets every binding's source; null leaves them all without one.
    void SetDataContext(ObservableObject* context);
    [[nodiscard]] ObservableObject* DataContext() const { return _dataContext; }
    [[nodiscard]] int Count() const { return static_cast<int>(_bindings.size()); }
    // The bindings in the order they were made.
    [[nodiscard]] const std::vector<std::unique_ptr<Binding>>& Bindings() const { return _bindings; }

private:
    std::vector<std::unique_ptr<Binding>> _bindings; // pointers keep references stable
    QPointer<ObservableObject> _dataContext;
};

} // namespace Quorvane
