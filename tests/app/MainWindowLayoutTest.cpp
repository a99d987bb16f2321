// The main window rendered offscreen: its size, background, texts and bound values, address
// rows, and the move-drag that a press anywhere in it starts.
#include "app/MainWindow.h"
#include "tests/app/FakeMainWindowEnvironment.h"
#include "toolkit/ItemsControl.h"
#include "toolkit/PieChart.h"
#include "viewmodel/MainViewModel.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <qpa/qwindowsysteminterface.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace Quorvane {
namespace {

const QColor Dark(0x1E, 0x1E, 0x1E);

void SettleLayouts()
{
    // New items show, and size changes travel up the nested layouts, by posted events: one
    // level per round.
    for (int round = 0; round < 8; ++round)
        QApplication::sendPostedEvents();
}

// A window over fakes: an empty network snapshot and loads that stay 0, so only what a test
// stores into the view model shows.
std::unique_ptr<MainWindow> MakeQuietWindow(QuorvaneTest::FakeWorld& world, const QTemporaryDir& folder)
{
    world.memory = 0.0f;
    MainWindowEnvironment env =
        world.Environment(folder.filePath(QStringLiteral("window_settings.json")).toStdString());
    env.GetNetworkInfo = [] { return NetworkInfo{}; };
    return std::make_unique<MainWindow>(std::move(env));
}

struct ShownWindow {
    QTemporaryDir folder;
    QuorvaneTest::FakeWorld world;
    std::unique_ptr<MainWindow> window = MakeQuietWindow(world, folder);

    ShownWindow()
    {
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    [[nodiscard]] MainViewModel& Vm() const { return *static_cast<MainViewModel*>(window->DataContext()); }

    [[nodiscard]] QLabel* TextLabel(const QString& text) const
    {
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->text() == text)
                return label;
        return nullptr;
    }

    // The value text under a gauge caption: the caption's sibling in its stack.
    [[nodiscard]] QLabel* GaugeValue(const QString& caption) const
    {
        QLabel* label = TextLabel(caption);
        const auto texts = label ? label->parentWidget()->findChildren<QLabel*>() : QList<QLabel*>{};
        return texts.size() == 2 ? texts.at(1) : nullptr;
    }

    [[nodiscard]] int Scale() const { return qRound(window->devicePixelRatioF()); }
};

double ExpectedScale()
{
    bool ok = false;
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? scale : 1.0;
}

// Runs in a process of its own at QT_SCALE_FACTOR=2 as well: the width is 160 logical pixels.
TEST(MainWindowScale, RendersAt160TimesTheScaleFactor)
{
    ShownWindow w;
    EXPECT_EQ(w.window->width(), 160);
    EXPECT_EQ(w.window->grab().toImage().width(), qRound(160 * ExpectedScale()));
}

TEST(MainWindowLayout, CornersAreTheDarkBackground)
{
    ShownWindow w;
    const QImage image = w.window->grab().toImage();
    for (QPoint corner : {QPoint(0, 0), QPoint(image.width() - 1, 0), QPoint(0, image.height() - 1),
                          QPoint(image.width() - 1, image.height() - 1)})
        EXPECT_EQ(image.pixelColor(corner), Dark) << corner.x() << "," << corner.y();
}

// A row is one line high with its label alone, so the first address of a list fits beside the
// label and each further one adds a line.
TEST(MainWindowLayout, HeightGrowsByOneLinePerFurtherAddressAndShrinksOnReset)
{
    ShownWindow w;
    const int empty = w.window->height();
    const StringListPtr ips = w.Vm().IpList();
    const StringListPtr dns = w.Vm().DnsList();
    ips->Add(QStringLiteral("192.0.2.10"));
    dns->Add(QStringLiteral("192.0.2.53"));
    SettleLayouts();
    EXPECT_EQ(w.window->height(), empty);
    const int line = w.window->findChildren<ItemsControl*>().at(0)->ItemAt(0)->height();
    ASSERT_GT(line, 0);

    ips->Add(QStringLiteral("198.51.100.7"));
    SettleLayouts();
    EXPECT_EQ(w.window->height(), empty + line);
    ips->Add(QStringLiteral("198.51.100.8"));
    dns->Add(QStringLiteral("198.51.100.53"));
    SettleLayouts();
    EXPECT_EQ(w.window->height(), empty + 3 * line);
    EXPECT_EQ(w.window->width(), 160);

    ips->Clear();
    SettleLayouts();
    EXPECT_EQ(w.window->height(), empty + line);
}

TEST(MainWindowLayout, AddressesStandInListOrderAtTheRightOfTheirRow)
{
    ShownWindow w;
    for (const char* ip : {"192.0.2.10", "192.0.2.200", "198.51.100.7"})
        w.Vm().IpList()->Add(QString::fromLatin1(ip));
    SettleLayouts();
    auto* items = w.window->findChildren<ItemsControl*>().at(0);
    ASSERT_EQ(items->ItemCount(), 3);
    int previousTop = -1;
    for (int i = 0; i < 3; ++i) {
        auto* item = qobject_cast<QLabel*>(items->ItemAt(i));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), w.Vm().IpList()->operator[](i));
        EXPECT_TRUE(item->alignment().testFlag(Qt::AlignRight));
        EXPECT_GT(item->y(), previousTop);
        previousTop = item->y();
    }
    const QLabel* caption = w.TextLabel(QStringLiteral("IP:"));
    EXPECT_EQ(caption->mapTo(w.window.get(), QPoint()).y(), items->mapTo(w.window.get(), QPoint()).y());
}

struct ValueCase {
    const char* Caption;
    void (MainViewModel::*Set)(double);
    double Value;
    const char* Expected;
};

TEST(MainWindowLayout, GaugeValuesShowZeroFirstThenTheirNearestWholePercent)
{
    const ValueCase cases[] = {
        {"CPU", &MainViewModel::SetCpuValue, 42.4, "42%"}, {"CPU", &MainViewModel::SetCpuValue, 42.6, "43%"},
        {"MEM", &MainViewModel::SetMemValue, 100, "100%"}, {"DISK", &MainViewModel::SetDiskValue, 42.5, "43%"},
        {"NET", &MainViewModel::SetNetValue, 0.4, "0%"},
    };
    for (const ValueCase& c : cases) {
        ShownWindow w;
        for (const char* caption : {"CPU", "MEM", "DISK", "NET"}) {
            ASSERT_NE(w.GaugeValue(caption), nullptr) << caption;
            EXPECT_EQ(w.GaugeValue(caption)->text(), "0%") << caption;
        }
        (w.Vm().*c.Set)(c.Value);
        EXPECT_EQ(w.GaugeValue(c.Caption)->text(), c.Expected) << c.Caption << " " << c.Value;
        for (const char* other : {"CPU", "MEM", "DISK", "NET"}) {
            if (QString(other) != c.Caption) {
                EXPECT_EQ(w.GaugeValue(other)->text(), "0%") << other;
            }
        }
    }
}

TEST(MainWindowLayout, FooterShowsNameWithColonAndVersion)
{
    ShownWindow w;
    EXPECT_NE(w.TextLabel(MainViewModel::AppName() + ":"), nullptr);
    EXPECT_NE(w.TextLabel(MainViewModel::AppVersion()), nullptr);
    EXPECT_NE(w.TextLabel(QStringLiteral("Boot:")), nullptr);
}

// Presses and moves delivered to the native window, as the window system delivers them, so that
// Qt's own hit-testing picks the widget under the pointer.
class Pointer {
public:
    explicit Pointer(QWidget* window) : _window(window->windowHandle()) {}

    void Send(QEvent::Type type, QPointF local, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        _timestamp += 10000; // far apart: no press pairs up into a double click
        const QPointF global = _window->mapToGlobal(local);
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
            _window, _timestamp, QHighDpi::toNativeLocalPosition(local, _window),
            QHighDpi::toNativeGlobalPosition(global, _window), buttons, button, type, modifiers);
        QApplication::processEvents();
    }

private:
    QWindow* _window;
    static inline ulong _timestamp = 0;
};

struct DragCase {
    const char* Name;
    std::function<QPoint(const ShownWindow&)> Where; // in window coordinates
    Qt::MouseButton Button;
    Qt::KeyboardModifiers Modifiers;
    bool Drags;
};

QPoint CentreOf(const ShownWindow& w, const QWidget* widget)
{
    return widget->mapTo(w.window.get(), widget->rect().center());
}

TEST(MainWindowLayout, PressWithTheLeftButtonDownStartsAMoveDragAnywhere)
{
    const auto hostName = [](const ShownWindow& w) { return CentreOf(w, w.window->findChildren<QLabel*>().at(0)); };
    const auto address = [](const ShownWindow& w) {
        return CentreOf(w, w.window->findChildren<ItemsControl*>().at(0)->ItemAt(0));
    };
    const auto gauge = [](const ShownWindow& w) {
        const auto* chart = w.window->findChildren<PieChart*>().at(1);
        return chart->mapTo(w.window.get(), QPoint(16, 16)); // on the chart, off its texts
    };
    const auto background = [](const ShownWindow& w) { return QPoint(2, w.window->height() - 5); };
    const DragCase cases[] = {
        {"left on a text", hostName, Qt::LeftButton, Qt::NoModifier, true},
        {"left on an address list", address, Qt::LeftButton, Qt::NoModifier, true},
        {"left on a gauge", gauge, Qt::LeftButton, Qt::NoModifier, true},
        {"left on the background", background, Qt::LeftButton, Qt::NoModifier, true},
        {"left with Shift", hostName, Qt::LeftButton, Qt::ShiftModifier, true},
        {"left with Control", gauge, Qt::LeftButton, Qt::ControlModifier, true},
        {"right alone", hostName, Qt::RightButton, Qt::NoModifier, false},
        {"middle alone", background, Qt::MiddleButton, Qt::NoModifier, false},
        {"right alone with Shift", gauge, Qt::RightButton, Qt::ShiftModifier, false},
    };
    for (const DragCase& c : cases) {
        ShownWindow w;
        w.Vm().IpList()->Add(QStringLiteral("192.0.2.10"));
        SettleLayouts();
        Pointer pointer(w.window.get());
        const QPoint at = c.Where(w);
        const QPoint start = w.window->Position();
        pointer.Send(QEvent::MouseButtonPress, at, c.Button, c.Button, c.Modifiers);
        // A move with the left button down: had a move-drag started, the window follows it.
        pointer.Send(QEvent::MouseMove, at + QPoint(30, 20), Qt::NoButton, c.Button | Qt::LeftButton, c.Modifiers);
        const QPoint expected = c.Drags ? start + QPoint(30, 20) * w.Scale() : start;
        EXPECT_EQ(w.window->Position(), expected) << c.Name;
        pointer.Send(QEvent::MouseButtonRelease, at + QPoint(30, 20), c.Button, Qt::NoButton);
    }
}

TEST(MainWindowLayout, AnotherButtonPressedWhileTheLeftIsHeldStartsAMoveDragToo)
{
    ShownWindow w;
    Pointer pointer(w.window.get());
    const QPoint at = CentreOf(w, w.window->findChildren<QLabel*>().at(0));
    const QPoint start = w.window->Position();
    // The left press drags; releasing it without a move ends that drag with the window unmoved.
    pointer.Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    pointer.Send(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    pointer.Send(QEvent::MouseMove, at + QPoint(25, 5), Qt::NoButton, Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(w.window->Position(), start + QPoint(25, 5) * w.Scale());
}

} // namespace
} // namespace Quorvane
