#pragma once
// A list of templated items that follows an observable string list: a reset removes every
// item, each addition adds one in list order, a replacement remakes that one item. Items stand
// one below the other without spacing.
#include "toolkit/model/VariantTypes.h"

#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace Quorvane {

class ItemsControl : public QWidget {
    Q_OBJECT
public:
    // Makes the widget that shows one item; the control takes ownership of it.
    using ItemTemplate = std::function<QWidget*(const QString& item)>;

    explicit ItemsControl(QWidget* parent = nullptr);
    ~ItemsControl() override;

    // Without a template each item shows as a plain label of its text. Setting a template
    // remakes the items already shown.
    void SetItemTemplate(ItemTemplate itemTemplate);

    // The list to follow; null shows nothing. The control stops following the previous list.
    void SetItemsSource(StringListPtr source);
    [[nodiscard]] const StringListPtr& ItemsSource() const { return _source; }

    [[nodiscard]] int ItemCount() const;
    [[nodiscard]] QWidget* ItemAt(int index) const;

private:
    void OnCollectionChanged(const CollectionChange<QString>& change);
    void InsertItem(int index, const QString& item);
    void RemoveItem(int index);
    void RemoveAll();
    void Rebuild();
    void Unsubscribe();
    [[nodiscard]] QWidget* MakeItem(const QString& item) const;

    QVBoxLayout* _layout;
    ItemTemplate _itemTemplate;
    StringListPtr _source;
    Signal<const CollectionChange<QString>&>::Token _token = 0;
};

} // namespace Quorvane
