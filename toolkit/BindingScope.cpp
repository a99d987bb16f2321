/*
 * Keeps a window's bindings and points each at the current data context, both when a binding is
 * made and whenever the context changes.
 */
#include "toolkit/BindingScope.h"

#include <utility>

namespace Quorvane {

Binding& BindingScope::Bind(const PropertyRecord& record, Binding::Apply apply, QString stringFormat)
{
    auto& binding =
        *_bindings.emplace_back(std::make_unique<Binding>(record, std::move(apply), std::move(stringFormat)));
    if (_dataContext)
        binding.SetSource(_dataContext);
    return binding;
}

void BindingScope::SetDataContext(ObservableObject* context)
{
    _dataContext = context;
    // Null is passed on too, so each binding detaches.
    for (const auto& binding : _bindings)
        binding->SetSource(context);
}

} // namespace Quorvane
