/*
 * Shows one child widget per string in a vertical layout, whose items double as the item list, so
 * layout index i is source index i. SetItemsSource and SetItemTemplate both rebuild from scratch.
 * After that the source's change signal drives single inserts, replacements and a full clear. The
 * connection is dropped before each new source and in the destructor, so the list stops calling
 * into this control.
 */
#include "toolkit/ItemsControl.h"

#include <QLabel>
#include <QLayoutItem>
#include <QVBoxLayout>

namespace Quorvane {

ItemsControl::ItemsControl(QWidget* parent) : QWidget(parent), _layout(new QVBoxLayout(this))
{
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(0);
}

ItemsControl::~ItemsControl()
{
    Unsubscribe();
}

void ItemsControl::SetItemTemplate(ItemTemplate itemTemplate)
{
    _itemTemplate = std::move(itemTemplate);
    // The new template is used for every item; an empty one falls back to labels.
    Rebuild();
}

void ItemsControl::SetItemsSource(StringListPtr source)
{
    Unsubscribe();
    _source = std::move(source);
    if (_source)
        _token = _source->CollectionChanged.Connect(
            [this](const CollectionChange<QString>& change) { OnCollectionChanged(change); });
    Rebuild();
}

int ItemsControl::ItemCount() const
{
    return _layout->count();
}

QWidget* ItemsControl::ItemAt(int index) const
{
    QLayoutItem* item = _layout->itemAt(index);
    return item ? item->widget() : nullptr;
}

void ItemsControl::OnCollectionChanged(const CollectionChange<QString>& change)
{
    switch (change.Action) {
    case CollectionChangeAction::Add: InsertItem(change.Index, *change.NewItem); break;
    // Removing and reinserting at one index puts the new widget in the old one's place.
    case CollectionChangeAction::Replace:
        RemoveItem(change.Index);
        InsertItem(change.Index, *change.NewItem);
        break;
    // A switch without default: any other action leaves the items as they are.
    case CollectionChangeAction::Reset: RemoveAll(); break;
    }
}

void ItemsControl::InsertItem(int index, const QString& item)
{
    // A template that makes nothing still holds the item's place, so later indices match.
    QWidget* widget = MakeItem(item);
    if (!widget)
        widget = new QWidget;
    // An index past the end (or a missing one) appends, so the items never fall out of order.
    const int at = index >= 0 && index <= ItemCount() ? index : ItemCount();
    // With 3 items, index 1 goes between the first and second, while 5 or -1 go to position 3.
    _layout->insertWidget(at, widget);
}

void ItemsControl::RemoveItem(int index)
{
    // An out-of-range index yields no widget and removes nothing.
    if (QWidget* widget = ItemAt(index)) {
        _layout->removeWidget(widget);
        // removeWidget only takes it out of the layout, so it is deleted here.
        delete widget;
    }
}

void ItemsControl::RemoveAll()
{
    // Removing from the end keeps the indices of the items still to go unchanged.
    while (ItemCount() > 0)
        RemoveItem(ItemCount() - 1);
}

void ItemsControl::Rebuild()
{
    RemoveAll();
    if (!_source)
        return;
    for (const QString& item : *_source)
        InsertItem(ItemCount(), item);
}

void ItemsControl::Unsubscribe()
{
    if (_source)
        _source->CollectionChanged.Disconnect(_token);
    // Reset so the value never refers to an earlier connection.
    _token = 0;
}

QWidget* ItemsControl::MakeItem(const QString& item) const
{
    if (_itemTemplate)
        return _itemTemplate(item);
    // The label has no parent yet; inserting it into the layout makes it a child of the control.
    return new QLabel(item);
}

} // namespace Quorvane
