/*
 * Builds the main window's widget tree in code. Populate sets the window's title, width,
 * background and pointer handler, then a Builder creates the tree from the root down and registers
 * each widget's binding with the scope as it goes. The root lays a dark background layer under a
 * content stack made of the network panel, the gauge cells and the footer. Each bound widget gets
 * a closure that writes the bound value into it, and the records are requested from the property
 * table in the order the widgets are built.
 */
#include "app/layouts/MainWindowLayout.h"

#include "app/BindingPropertyTable.h"
#include "viewmodel/Gauges.h"
#include "app/MainWindow.h"
#include "toolkit/BindingScope.h"
#include "toolkit/ItemsControl.h"
#include "toolkit/PieChart.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Quorvane {
namespace {

constexpr Argb Background = 0xFF1E1E1Eu;
constexpr Argb White = 0xFFFFFFFFu;
// The top byte is alpha, so labels and captions are white drawn partly transparent over the dark
// background, with the labels slightly fainter than the gauge captions.
constexpr Argb LabelWhite = 0x88FFFFFFu;
constexpr Argb CaptionWhite = 0x99FFFFFFu;
// The info rows and the Boot row share this width, so their captions line up in one column.
constexpr int LabelColumnWidth = 35;
constexpr int GaugeHeight = 85;
constexpr int GaugeChartMargin = 12;
constexpr int GaugeValueWidth = 100; // far wider than "100%"; the text is centred in it

struct TextStyle {
    int PixelSize;
    Argb Color;
    QFont::Weight Weight = QFont::Normal;
};

// Every text sets its own size, weight and colour; the family stays the application's.
QLabel* MakeText(const TextStyle& style, const QString& text = {})
{
    // The label is created without a parent; adding it to a layout makes the layout's widget its
    // owner.
    auto* label = new QLabel(text);
    // A default QFont carries the application's family, so only the size and weight change.
    QFont font;
    font.setPixelSize(style.PixelSize);
    font.setWeight(style.Weight);
    label->setFont(font);
    QPalette palette;
    palette.setColor(QPalette::WindowText, QColor::fromRgba(style.Color));
    label->setPalette(palette);
    return label;
}

QVBoxLayout* MakeStack(QWidget* panel, int spacing, QMargins margins)
{
    auto* stack = new QVBoxLayout(panel);
    stack->setSpacing(spacing);
    stack->setContentsMargins(margins);
    return stack;
}

// A single-row grid whose first column is fixed (fixedFirst > 0) or a star like the second.
QGridLayout* MakeRow(QWidget* row, int fixedFirst, QMargins margins)
{
    auto* grid = new QGridLayout(row);
    grid->setContentsMargins(margins);
    grid->setSpacing(0);
    if (fixedFirst > 0) {
        grid->setColumnMinimumWidth(0, fixedFirst);
    } else {
        // With fixedFirst 0 both columns stretch by 1 and split the row evenly; with 35 the first
        // column gets at least 35 pixels and no stretch, and the second takes the rest.
        grid->setColumnStretch(0, 1);
    }
    grid->setColumnStretch(1, 1);
    return grid;
}

// A text in a fixed column takes exactly that width; one in a star column no more than its share.
void FitColumn(QLabel* label, int fixedWidth)
{
    if (fixedWidth > 0)
        label->setFixedWidth(fixedWidth);
    else
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

Binding::Apply SetsText(QLabel* label)
{
    // The closure keeps the raw label pointer, so it is valid only while the label lives.
    return [label](const QVariant& value) { label->setText(value.toString()); };
}

QWidget* AddressItem(const QString& item)
{
    QLabel* text = MakeText({10, White}, item);
    text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return text;
}

class Builder {
public:
    explicit Builder(BindingScope& bindings) : _bindings(bindings) {}

    QWidget* Root()
    {
        auto* root = new QWidget;
        // Both layers share cell (0, 0) of one grid, so the background fills exactly the area
        // under the content.
        auto* overlap = new QGridLayout(root);
        overlap->setContentsMargins(0, 0, 0, 0);
        overlap->setSpacing(0);
        overlap->addWidget(BackgroundLayer(), 0, 0);
        overlap->addWidget(ContentStack(), 0, 0); // added last, drawn on top
        return root;
    }

private:
    static QWidget* BackgroundLayer()
    {
        auto* layer = new QWidget;
        QPalette palette;
        palette.setColor(QPalette::Window, QColor::fromRgba(Background));
        layer->setPalette(palette);
        layer->setAutoFillBackground(true);
        // The layer takes no presses, so they pass to the widget beneath it.
        layer->setAttribute(Qt::WA_TransparentForMouseEvents);
        return layer;
    }

    QWidget* ContentStack()
    {
        auto* content = new QWidget;
        QVBoxLayout* stack = MakeStack(content, 0, {5, 35, 5, 20});
        stack->addWidget(NetworkPanel());
        stack->addWidget(GaugeStack());
        stack->addWidget(FooterPanel());
        return content;
    }

    QWidget* NetworkPanel()
    {
        auto* panel = new QWidget;
        QVBoxLayout* stack = MakeStack(panel, 6, {0, 0, 0, 10});
        QLabel* hostName = MakeText({11, White, QFont::Bold});
        // Together with the stack's spacing of 6, this puts 11 pixels between the host name and
        // the IP row.
        hostName->setContentsMargins(0, 0, 0, 5);
        stack->addWidget(hostName, 0, Qt::AlignHCenter);
        _bindings.Bind(BindingPropertyTable::HostName(), SetsText(hostName));
        // The rows, and the requests for their records, go in the order IP, Sub, GW, DNS.
        stack->addWidget(InfoRow("IP:", BindingPropertyTable::IpList()));
        stack->addWidget(InfoRow("Sub:", BindingPropertyTable::SubnetList()));
        stack->addWidget(InfoRow("GW:", BindingPropertyTable::GatewayList()));
        stack->addWidget(InfoRow("DNS:", BindingPropertyTable::DnsList()));
        return panel;
    }

    QWidget* InfoRow(const QString& caption, const PropertyRecord& list)
    {
        auto* row = new QWidget;
        QGridLayout* grid = MakeRow(row, LabelColumnWidth, {10, 0, 10, 0});
        QLabel* label = MakeText({10, LabelWhite}, caption);
        FitColumn(label, LabelColumnWidth);
        // Top alignment keeps the caption level with the first address when the list runs to
        // several lines.
        grid->addWidget(label, 0, 0, Qt::AlignTop);
        auto* items = new ItemsControl;
        grid->addWidget(items, 0, 1);
        // The template is set before the binding is made, so each list the binding delivers is
        // shown through AddressItem.
        items->SetItemTemplate(AddressItem);
        _bindings.Bind(list, [items](const QVariant& value) { items->SetItemsSource(value.value<StringListPtr>()); });
        return row;
    }

    QWidget* GaugeStack()
    {
        auto* gauges = new QWidget;
        QVBoxLayout* stack = MakeStack(gauges, 0, {});
        // Each row index picks both the caption from GaugeTable and the series and value records
        // from the property table.
        for (std::size_t row = 0; row < GaugeCount; ++row)
            stack->addWidget(GaugeCell(row));
        return gauges;
    }

    // The ring first, then the texts over it: the records are asked for in that order too.
    QWidget* GaugeCell(std::size_t row)
    {
        auto* cell = new QWidget;
        cell->setFixedHeight(GaugeHeight);
        auto* overlap = new QGridLayout(cell);
        overlap->setContentsMargins(0, 0, 0, 0);
        overlap->setSpacing(0);

        auto* chart = new PieChart;
        // The chart and the text share cell (0, 0); the text, added later, is drawn over the ring
        // and centred on it.
        overlap->addWidget(chart, 0, 0);
        _bindings.Bind(BindingPropertyTable::GaugeSeries(row),
                       [chart](const QVariant& v) { chart->SetSeries(v.value<SeriesArrayPtr>()); });
        chart->SetTooltipPosition(TooltipPosition::Hidden);
        // A margin of 12 on each side of the 85-pixel cell leaves the ring 61 pixels of height.
        chart->setContentsMargins(GaugeChartMargin, GaugeChartMargin, GaugeChartMargin, GaugeChartMargin);
        chart->SetInitialRotation(-90);
        // The ring's values are measured against a maximum of 100.
        chart->SetMaxValue(100);

        overlap->addWidget(GaugeText(GaugeTable[row].Caption, BindingPropertyTable::GaugeValue(row)), 0, 0,
                           Qt::AlignCenter);
        return cell;
    }

    QWidget* GaugeText(const QString& caption, const PropertyRecord& value)
    {
        auto* text = new QWidget;
        // The 12-pixel top margin moves the caption and the value down inside the centred block.
        QVBoxLayout* stack = MakeStack(text, 0, {0, 12, 0, 0});
        stack->addWidget(MakeText({10, CaptionWhite}, caption), 0, Qt::AlignHCenter);
        QLabel* valueText = MakeText({12, White, QFont::DemiBold});
        // The value changes every second. At a fixed size its label only repaints its text; a
        // label sized to its text would have the window's nested layouts measured again.
        valueText->setAlignment(Qt::AlignCenter);
        // The value label is 100 pixels wide and one font line high.
        valueText->setFixedSize(GaugeValueWidth, valueText->fontMetrics().height());
        stack->addWidget(valueText, 0, Qt::AlignHCenter);
        _bindings.Bind(value, SetsText(valueText), QStringLiteral("{0:0}%"));
        return text;
    }

    QWidget* FooterPanel()
    {
        auto* footer = new QWidget;
        QVBoxLayout* stack = MakeStack(footer, 4, {10, 15, 10, 0});
        // The Boot row has a fixed caption in the 35-pixel column and no bound name.
        stack->addWidget(FooterRow(LabelColumnWidth, "Boot:", nullptr, BindingPropertyTable::BootTime()));
        // Separate statements: the name's record is asked for before the version's.
        const PropertyRecord& appName = BindingPropertyTable::AppName();
        // A first column of 0 splits the row evenly between the name and the version; the left
        // text comes only from the name's binding, formatted with a trailing colon.
        stack->addWidget(FooterRow(0, {}, &appName, BindingPropertyTable::AppVersion()));
        return footer;
    }

    // A footer row: a dim left text (fixed caption or bound name), a bright bound text right.
    QWidget* FooterRow(int firstColumn, const QString& caption, const PropertyRecord* boundName,
                       const PropertyRecord& right)
    {
        auto* row = new QWidget;
        QGridLayout* grid = MakeRow(row, firstColumn, {});
        QLabel* left = MakeText({10, LabelWhite}, caption);
        FitColumn(left, firstColumn);
        grid->addWidget(left, 0, 0, Qt::AlignVCenter);
        if (boundName)
            _bindings.Bind(*boundName, SetsText(left), QStringLiteral("{0}:"));
        QLabel* rightText = MakeText({10, White});
        FitColumn(rightText, 0);
        // The right text sits in a star column with an Ignored width and right alignment, so it
        // ends at the row's right edge.
        grid->addWidget(rightText, 0, 1, Qt::AlignRight);
        _bindings.Bind(right, SetsText(rightText));
        return row;
    }

    BindingScope& _bindings;
};

} // namespace

void MainWindowLayout::Populate(MainWindow& window, BindingScope& bindings)
{
    window.SetTitle(QStringLiteral("Quorvane"));
    window.SetWidth(160);
    window.SetBackground(Background);
    // The window is also the connection's context, so the forwarding lambda is disconnected when
    // the window is destroyed.
    QObject::connect(&window, &TopLevelWindow::PointerPressed, &window,
                     [&window](QObject* sender, PointerPressedEventArgs& e) { window.OnPointerPressed(sender, e); });
    // The Builder lives only for this call; the bindings it made stay in the scope.
    window.SetContent(Builder(bindings).Root());
}

} // namespace Quorvane
