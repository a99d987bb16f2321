// What an observable list announces for each change.
#include "toolkit/model/ObservableCollection.h"

#include <QString>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quorvane {
namespace {

// One announcement per change, logged as "action index new old", with "-" for an absent item.
// Clear gives a single reset with index -1 and no items.
TEST(ObservableCollection, AnnouncesAdditionsReplacementsAndResets)
{
    ObservableCollection<QString> list;
    std::vector<std::string> lines;
    list.CollectionChanged.Connect([&](const CollectionChange<QString>& c) {
        // A null item pointer is shown as "-".
        const auto text = [](const QString* s) { return s ? s->toStdString() : std::string("-"); };
        const char* action = c.Action == CollectionChangeAction::Add       ? "add"
                             : c.Action == CollectionChangeAction::Replace ? "replace"
                                                                           : "reset";
        lines.push_back(std::string(action) + " " + std::to_string(c.Index) + " " + text(c.NewItem) + " " +
                        text(c.OldItem));
    });

    list.Add("a");
    list.Add("b");
    // A replacement carries both items, new then old: "replace 1 c b".
    list.SetAt(1, "c");
    list.Clear();

    EXPECT_EQ(lines, (std::vector<std::string>{"add 0 a -", "add 1 b -", "replace 1 c b", "reset -1 - -"}));
    EXPECT_EQ(list.Count(), 0);
}

// SetAt on index 1 of a one-item list throws std::out_of_range before anything is announced, and
// the items stay unchanged.
TEST(ObservableCollection, ReplacementOutsideTheListFailsAndAnnouncesNothing)
{
    ObservableCollection<double> values{0.0};
    int announcements = 0;
    values.CollectionChanged.Connect([&](const CollectionChange<double>&) { ++announcements; });
    EXPECT_THROW(values.SetAt(1, 5.0), std::out_of_range);
    EXPECT_EQ(announcements, 0);
    EXPECT_EQ(values.Items(), std::vector<double>{0.0});
}

} // namespace
} // namespace Quorvane
