// The item list follows its observable string list: order, resets, replacements, height, and
// who it listens to.
#include "toolkit/ItemsControl.h"

#include <QLabel>
#include <gtest/gtest.h>

#include <memory>

namespace Quorvane {
namespace {

// Each item's template. It returns a label with no parent, so the caller must own it: the control
// for its items, or the unique_ptr in LineHeight.
QWidget* AddressBlock(const QString& item)
{
    auto* label = new QLabel(item);
    QFont font = label->font();
    font.setPixelSize(10);
    label->setFont(font);
    label->setAlignment(Qt::AlignRight);
    return label;
}

// Reads the items back through qobject_cast, which yields null for anything that is not a QLabel.
// This only suits templates that make labels for every index.
QStringList Texts(const ItemsControl& items)
{
    QStringList texts;
    for (int i = 0; i < items.ItemCount(); ++i)
        texts << qobject_cast<QLabel*>(items.ItemAt(i))->text();
    return texts;
}

class ItemsControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _items.SetItemTemplate(AddressBlock);
        _items.SetItemsSource(_source);
    }

    // Height of one item built by the same template. The height checks then follow the label's own
    // size hint rather than a fixed pixel count: three items must ask for three times this.
    int LineHeight() const
    {
        std::unique_ptr<QWidget> one(AddressBlock("192.0.2.10"));
        return one->sizeHint().height();
    }

    // Shared between the test and the control, and seeded with one entry, so every test starts
    // with one item already shown.
    StringListPtr _source = std::make_shared<StringList>(std::initializer_list<QString>{"192.0.2.10"});
    ItemsControl _items;
};

TEST_F(ItemsControlTest, ShowsItemsInListOrderAndGrowsOneLinePerAddition)
{
    EXPECT_EQ(Texts(_items), QStringList{"192.0.2.10"});
    EXPECT_EQ(_items.sizeHint().height(), LineHeight());

    _source->Add("198.51.100.7");
    _source->Add("192.0.2.99");
    EXPECT_EQ(Texts(_items), (QStringList{"192.0.2.10", "198.51.100.7", "192.0.2.99"}));
    EXPECT_EQ(_items.sizeHint().height(), 3 * LineHeight());
}

TEST_F(ItemsControlTest, ResetRemovesEveryItemAndLeavesNoHeight)
{
    _source->Add("198.51.100.7");
    _source->Clear();
    EXPECT_EQ(_items.ItemCount(), 0);
    // With no items the hint may be zero or negative, but never any height.
    EXPECT_LE(_items.sizeHint().height(), 0);

    // The control still follows the list after a reset.
    _source->Add("198.51.100.8");
    EXPECT_EQ(Texts(_items), QStringList{"198.51.100.8"});
}

TEST_F(ItemsControlTest, ReplacementRemakesThatItemInPlace)
{
    _source->Add("198.51.100.7");
    _source->Add("192.0.2.99");
    _source->SetAt(1, "198.51.100.1");
    EXPECT_EQ(Texts(_items), (QStringList{"192.0.2.10", "198.51.100.1", "192.0.2.99"}));
}

TEST_F(ItemsControlTest, NewSourceReplacesTheItemsAndTheOldListIsNoLongerFollowed)
{
    const auto other = std::make_shared<StringList>(std::initializer_list<QString>{"a", "b"});
    _items.SetItemsSource(other);
    EXPECT_EQ(Texts(_items), (QStringList{"a", "b"}));
    // No handlers remain on the first list, so replacing the source also unsubscribed from it.
    EXPECT_FALSE(_source->CollectionChanged.HasHandlers());

    _source->Add("ignored");
    EXPECT_EQ(_items.ItemCount(), 2);

    // A null source clears the items and drops the subscription to the list followed until now.
    _items.SetItemsSource(nullptr);
    EXPECT_EQ(_items.ItemCount(), 0);
    EXPECT_FALSE(other->CollectionChanged.HasHandlers());
}

TEST(ItemsControlLifetimeTest, DestroyedControlStopsFollowingItsList)
{
    const auto source = std::make_shared<StringList>();
    {
        ItemsControl items;
        items.SetItemsSource(source);
        EXPECT_TRUE(source->CollectionChanged.HasHandlers());
    }
    EXPECT_FALSE(source->CollectionChanged.HasHandlers());
    // The handler is gone, so this Add must not call into the freed control.
    source->Add("after"); // must not reach the destroyed control
}

TEST(ItemsControlTemplateTest, TemplateThatMakesNothingStillKeepsLaterItemsInPlace)
{
    const auto source = std::make_shared<StringList>();
    ItemsControl items;
    // Yields no widget for an empty string, so the first entry has nothing to show.
    items.SetItemTemplate([](const QString& item) -> QWidget* { return item.isEmpty() ? nullptr : new QLabel(item); });
    items.SetItemsSource(source);
    source->Add("");
    source->Add("b");
    source->SetAt(1, "c");
    // Two items for two entries: the empty one still holds index 0. That is why SetAt(1) lands on
    // ItemAt(1) and not on index 0.
    ASSERT_EQ(items.ItemCount(), 2);
    EXPECT_EQ(qobject_cast<QLabel*>(items.ItemAt(1))->text(), "c");
}

} // namespace
} // namespace Quorvane
