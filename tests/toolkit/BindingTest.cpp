// One-way bindings: when they read their source and what they pass to their target.
#include "toolkit/Binding.h"
#include "toolkit/BindingScope.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace Quorvane {
namespace {

// A source whose notices the tests raise by hand; setting Fail makes the record's getter throw.
class Source : public ObservableObject {
public:
    double Value = 1;
    bool Fail = false;
    void RaiseChanged(const QString& name) { OnPropertyChanged(PropertyChangedEventArgs(name)); }
    void RaiseChanging(const QString& name) { OnPropertyChanging(PropertyChangingEventArgs(name)); }
};

// The getter holds a raw pointer to this object, so the shared_ptr must outlive every binding that
// uses the record.
struct Counted {
    int reads = 0;
    PropertyRecord record;
};

// A record of the property "Value" that counts the reads of its getter.
std::shared_ptr<Counted> ValueRecord()
{
    auto counted = std::make_shared<Counted>();
    // The getter counts a call before it may throw, so failed reads are counted too.
    counted->record = PropertyRecord{"Value",
                                     [c = counted.get()](QObject* s) {
                                         ++c->reads;
                                         auto& source = static_cast<Source&>(*s);
                                         if (source.Fail)
                                             throw std::runtime_error("read failed");
                                         return QVariant(source.Value);
                                     },
                                     {},
                                     QMetaType::fromType<double>()};
    return counted;
}

// Collects every value the binding applies, in order.
struct Target {
    QVariantList received;
    Binding::Apply Apply()
    {
        return [this](const QVariant& v) { received.append(v); };
    }
};

TEST(Binding, ReadsOnceWhenItGetsASourceAndOnlyOnExactlyMatchingChangedNotices)
{
    auto counted = ValueRecord();
    Source source;
    Target target;
    Binding binding(counted->record, target.Apply());
    EXPECT_EQ(counted->reads, 0) << "no source, no read";

    // SetSource reads at once, giving 1 read and 1.0. After that only "Value" changed counts:
    // "value" differs in case, "Other" is another name, and a changing notice is not a changed
    // one. That totals 2 reads.
    binding.SetSource(&source);
    source.Value = 2;
    source.RaiseChanged("value");
    source.RaiseChanged("Other");
    source.RaiseChanging("Value");
    source.RaiseChanged("Value");

    EXPECT_EQ(counted->reads, 2);
    EXPECT_EQ(target.received, (QVariantList{1.0, 2.0}));
}

TEST(Binding, StopsFollowingWhenItsSourceIsClearedOrGone)
{
    auto counted = ValueRecord();
    Target target;
    Binding binding(counted->record, target.Apply());
    {
        Source gone;
        // When gone is destroyed the binding drops it, so Source() becomes null instead of
        // dangling.
        binding.SetSource(&gone);
    }
    EXPECT_EQ(binding.Source(), nullptr);

    Source source;
    binding.SetSource(&source);
    // Reads so far are one for gone and one for source; clearing the source and the later notice
    // add none.
    binding.SetSource(nullptr);
    source.RaiseChanged("Value");
    EXPECT_EQ(counted->reads, 2);
    EXPECT_EQ(target.received.size(), 2);
}

TEST(Binding, DestroyedBindingIgnoresLaterNotices)
{
    auto counted = ValueRecord();
    Source source;
    Target target;
    {
        Binding binding(counted->record, target.Apply());
        binding.SetSource(&source);
    }
    // The notice after the binding is destroyed must not reach the getter, leaving only the read
    // from SetSource.
    source.RaiseChanged("Value");
    EXPECT_EQ(counted->reads, 1);
}

TEST(Binding, PassesTheFormattedTextWhenItHasAStringFormat)
{
    auto counted = ValueRecord();
    Source source;
    source.Value = 42.5;
    Target target;
    // The value 42.5 with "{0:0}" rounds to 43, so the target gets the QString "43%" instead of a
    // double.
    Binding binding(counted->record, target.Apply(), "{0:0}%");
    binding.SetSource(&source);
    ASSERT_EQ(target.received.size(), 1);
    EXPECT_EQ(target.received[0].typeId(), QMetaType::QString);
    EXPECT_EQ(target.received[0].toString(), "43%");
}

// A failing getter is a binding error: the target keeps its value and the source's notice
// completes without an exception.
TEST(Binding, FailingReadLeavesTheTargetAlone)
{
    auto counted = ValueRecord();
    Source source;
    Target target;
    Binding binding(counted->record, target.Apply());
    binding.SetSource(&source);
    source.Fail = true;
    // The second read throws inside the notice; the binding absorbs it, and the target keeps 1.0.
    EXPECT_NO_THROW(source.RaiseChanged("Value"));
    EXPECT_EQ(counted->reads, 2);
    EXPECT_EQ(target.received, QVariantList{1.0});
}

TEST(BindingScope, DataContextBecomesTheSourceOfEveryBindingMadeBeforeOrAfter)
{
    auto counted = ValueRecord();
    Source first, second;
    Target early, late;
    BindingScope scope;
    // Bound before any data context exists; SetDataContext later gives this binding its source
    // too.
    Binding& before = scope.Bind(counted->record, early.Apply());
    scope.SetDataContext(&first);
    Binding& after = scope.Bind(counted->record, late.Apply());
    EXPECT_EQ(before.Source(), &first);
    EXPECT_EQ(after.Source(), &first);

    second.Value = 5;
    // Switching to second reads 5 into both targets. The later notice from first reaches neither,
    // so each list stops at two values.
    scope.SetDataContext(&second);
    first.RaiseChanged("Value");
    EXPECT_EQ(early.received, (QVariantList{1.0, 5.0}));
    EXPECT_EQ(late.received, (QVariantList{1.0, 5.0}));
}

} // namespace
} // namespace Quorvane
