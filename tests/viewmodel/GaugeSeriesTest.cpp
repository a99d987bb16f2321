// How a gauge series is made and how it follows its value.
#include "EventLog.h"
#include "MainViewModelTestPeer.h"
#include "toolkit/model/NamedColors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Quorvane {
namespace {

using Peer = MainViewModelTestPeer;
using Testing::ArgbText;
using Testing::FillColorOf;
using Testing::PieOf;

// An IBrush that is not a SolidColorBrush, used to reach the grey fallback.
class GradientBrush final : public IBrush {};

struct CreateCase {
    const char* name;
    BrushPtr brush;
    const char* fill;
};

class CreateGaugeSeries : public ::testing::TestWithParam<CreateCase> {};

// A new gauge holds one slice valued 0 with inner radius 12, column width 2 and no hover pushout.
// Its fill comes from the brush colour.
TEST_P(CreateGaugeSeries, MakesOneRingSliceAtZeroInTheBrushColour)
{
    const SeriesArrayPtr series = Peer::CreateGaugeSeries(GetParam().brush);
    ASSERT_EQ(series->size(), 1u);
    const auto& pie = PieOf(series);
    EXPECT_EQ(pie.Values()->Items(), std::vector<double>{0.0});
    EXPECT_EQ(pie.InnerRadius(), 12);
    EXPECT_EQ(pie.MaxRadialColumnWidth(), 2);
    EXPECT_EQ(pie.HoverPushout(), 0);
    EXPECT_EQ(ArgbText(FillColorOf(series)), GetParam().fill);
}

// Solid brushes keep their full ARGB, alpha 0x80 included. A non-solid brush or a null brush both
// fall back to #FF808080. Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Brushes, CreateGaugeSeries,
    ::testing::Values(CreateCase{"PaleGreen", Brushes::PaleGreen(), "#FF98FB98"},
                      // The colour's own alpha is kept.
                      CreateCase{"HalfOpaqueSolid", std::make_shared<const SolidColorBrush>(0x80102030u), "#80102030"},
                      CreateCase{"NotOneSolidColour", std::make_shared<const GradientBrush>(), "#FF808080"},
                      CreateCase{"NoBrush", nullptr, "#FF808080"}),
    [](const auto& info) { return std::string(info.param.name); });

// Applied in this order to one series, so falling from crimson back to 80 is covered too.
struct ColourCase {
    double value;
    const char* fill;
};

TEST(UpdateSeriesColor, CrimsonStrictlyAboveEightyValueStoredAsGiven)
{
    // The switch to crimson needs a value strictly above 80: 80 stays sky blue, 80.000001 is
    // crimson. NaN fails the comparison and keeps the brush colour. -5 and 150 are stored as
    // given, and 79.999 after 81 covers the fall back from crimson.
    const ColourCase cases[] = {
        {80, "#FF87CEEB"},
        {80.000001, "#FFDC143C"},
        {100, "#FFDC143C"},
        {150, "#FFDC143C"},
        {std::numeric_limits<double>::quiet_NaN(), "#FF87CEEB"},
        {-5, "#FF87CEEB"},
        {81, "#FFDC143C"},
        {79.999, "#FF87CEEB"},
    };
    const SeriesArrayPtr series = Peer::CreateGaugeSeries(Brushes::SkyBlue());
    for (const ColourCase& c : cases) {
        Peer::UpdateSeriesColor(*series, c.value, Brushes::SkyBlue());
        EXPECT_EQ(ArgbText(FillColorOf(series)), c.fill) << c.value;
        ASSERT_EQ(PieOf(series).Values()->Count(), 1) << c.value;
        const double stored = Testing::ValueOf(series);
        // NaN never equals itself, so a NaN case counts as stored when both sides are NaN.
        EXPECT_TRUE(stored == c.value || (std::isnan(stored) && std::isnan(c.value))) << c.value;
    }
}

// Two identical calls must still install two distinct paint objects. Each call raises Changed for
// the fill before the value is replaced.
TEST(UpdateSeriesColor, InstallsANewPaintOnEveryCallAndTheFillBeforeTheValue)
{
    const SeriesArrayPtr series = Peer::CreateGaugeSeries(Brushes::Plum());
    auto& pie = PieOf(series);
    std::vector<std::string> order;
    pie.Changed.Connect([&] { order.emplace_back("fill"); });
    pie.Values()->CollectionChanged.Connect([&](const CollectionChange<double>& c) {
        order.emplace_back(c.Action == CollectionChangeAction::Replace ? "replace" : "other");
    });

    Peer::UpdateSeriesColor(*series, 50, Brushes::Plum());
    const PaintPtr first = pie.Fill();
    Peer::UpdateSeriesColor(*series, 50, Brushes::Plum());

    // Compares paint pointers, not colours, which stay equal.
    EXPECT_NE(pie.Fill(), first);
    EXPECT_EQ(ArgbText(FillColorOf(series)), "#FFDDA0DD");
    EXPECT_EQ(order, (std::vector<std::string>{"fill", "replace", "fill", "replace"}));
}

TEST(UpdateSeriesColor, SeriesWithoutValuesGetsOnlyTheFill)
{
    // A bare pie has no values list, so the update can only set the fill; 95 is above 80, so the
    // fill is crimson whatever the brush.
    auto pie = std::make_shared<PieSeries<double>>();
    const SeriesArray series{pie};
    Peer::UpdateSeriesColor(series, 95, Brushes::Khaki());
    EXPECT_EQ(dynamic_cast<const SolidColorPaint&>(*pie->Fill()).Color(), Colors::Crimson);
    EXPECT_EQ(pie->Values(), nullptr);
}

} // namespace
} // namespace Quorvane
