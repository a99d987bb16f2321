#pragma once
// A list that announces its changes: an addition with the item and its index, a replacement
// with index, old and new item, and a reset when it is cleared.
#include "toolkit/model/Signal.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace Quorvane {

enum class CollectionChangeAction { Add, Replace, Reset };

template <typename T>
struct CollectionChange {
    CollectionChangeAction Action;
    int Index;        // -1 for a reset
    const T* NewItem; // the added or replacing item; null for a reset
    const T* OldItem; // the replaced item; null otherwise
};

template <typename T>
class ObservableCollection {
public:
    using Change = CollectionChange<T>;

    ObservableCollection() = default;
    ObservableCollection(std::initializer_list<T> items) : _items(items) {}
    ObservableCollection(const ObservableCollection&) = delete;
    ObservableCollection& operator=(const ObservableCollection&) = delete;

    // The model's own signal: a class template cannot be a QObject.
    Signal<const Change&> CollectionChanged;

    [[nodiscard]] int Count() const { return static_cast<int>(_items.size()); }
    [[nodiscard]] const T& operator[](int index) const { return _items.at(static_cast<std::size_t>(index)); }
    [[nodiscard]] auto begin() const { return _items.begin(); }
    [[nodiscard]] auto end() const { return _items.end(); }
    [[nodiscard]] const std::vector<T>& Items() const { return _items; }

    void Add(T item)
    {
        _items.push_back(std::move(item));
        const int index = Count() - 1;
        CollectionChanged.Emit(Change{CollectionChangeAction::Add, index, &_items.back(), nullptr});
    }

    void Clear()
    {
        _items.clear();
        CollectionChanged.Emit(Change{CollectionChangeAction::Reset, -1, nullptr, nullptr});
    }

    // Replaces the item at index in place; the announcement carries the old and the new item.
    void SetAt(int index, T item)
    {
        T& slot = _items.at(static_cast<std::size_t>(index));
        T old = std::exchange(slot, std::move(item));
        CollectionChanged.Emit(Change{CollectionChangeAction::Replace, index, &slot, &old});
    }

private:
    std::vector<T> _items;
};

} // namespace Quorvane
