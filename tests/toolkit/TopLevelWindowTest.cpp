// The top-level window offscreen: chrome, sizing, press routing, move-drag, physical positions,
// start-up placement, closing and window-state reports.
#include "toolkit/CaptionButton.h"
#include "toolkit/TopLevelWindow.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace Quorvane {
namespace {

// Alpha is FF, so the background is opaque and the corner pixels can be compared for exact
// equality.
constexpr Argb Dark = 0xFF1E1E1Eu;

// A window like the real one: fixed width, dark background, one label below the caption strip.
struct WindowFixture {
    // Each fixture owns its own window, which is destroyed with the fixture.
    std::unique_ptr<TopLevelWindow> window = std::make_unique<TopLevelWindow>();
    QLabel* label = nullptr;
    QWidget* filler = nullptr;

    explicit WindowFixture(int fillerHeight = 60)
    {
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        // The top margin of CaptionHeight keeps the label below the caption strip. The filler's
        // height then sets how tall the content is.
        layout->setContentsMargins(5, TopLevelWindow::CaptionHeight, 5, 20);
        label = new QLabel(QStringLiteral("text"));
        filler = new QWidget;
        filler->setFixedHeight(fillerHeight);
        layout->addWidget(label);
        layout->addWidget(filler);
        window->SetWidth(160);
        window->SetBackground(Dark);
        window->SetContent(content);
    }

    void Show()
    {
        window->show();
        // An ASSERT here returns only from Show. The calling test keeps running after an unexposed
        // window, so its later checks fail too.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // The device pixel ratio rounded to a whole number. It turns logical rectangles and moves into
    // the physical pixels that grabs and positions use.
    [[nodiscard]] int Scale() const { return qRound(window->devicePixelRatioF()); }
};

// Sends one mouse event to a widget with an explicit global position, as the window system does.
void SendMouse(QWidget* target, QEvent::Type type, QPointF global, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The local position comes from the global one, so the two agree as they would for a real
    // event.
    QMouseEvent event(type, target->mapFromGlobal(global), global, button, buttons, modifiers);
    QApplication::sendEvent(target, &event);
}

// The bounds are inclusive: area.bottom() and area.right() are the last row and column scanned.
int MaxLightness(const QImage& image, const QRect& area)
{
    int lightest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            lightest = std::max(lightest, image.pixelColor(x, y).lightness());
    return lightest;
}

// Size changes travel up the layouts as posted requests, one level per round.
void SettleLayouts()
{
    // Four rounds are enough for a change on the filler to pass through the content up to the
    // window.
    for (int round = 0; round < 4; ++round)
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

QPointF GlobalCentre(const QWidget* widget)
{
    return widget->mapToGlobal(QPointF(widget->rect().center()));
}

TEST(TopLevelWindow, IsFramelessOnTopWithFixedWidthAndContentHeight)
{
    WindowFixture f(60);
    f.Show();
    EXPECT_TRUE(f.window->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(f.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const int height = f.window->height();
    EXPECT_EQ(f.window->width(), 160);
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    EXPECT_EQ(f.window->minimumSize(), f.window->maximumSize()); // not resizable

    // 30 pixels more filler must make the window exactly 30 pixels taller, with the width still
    // fixed at 160.
    f.filler->setFixedHeight(90);
    SettleLayouts();
    EXPECT_EQ(f.window->height(), height + 30);
    EXPECT_EQ(f.window->width(), 160);
}

TEST(TopLevelWindow, BackgroundFillsWindowAndCaptionButtonsAreDrawnTopRight)
{
    WindowFixture f;
    f.Show();
    // The grab is in device pixels, so the logical rectangles below are scaled by s.
    const QImage image = f.window->grab().toImage();
    const int s = f.Scale();
    const QColor dark = QColor::fromRgba(Dark);
    for (QPoint corner : {QPoint(0, 0), QPoint(image.width() - 1, 0), QPoint(0, image.height() - 1),
                          QPoint(image.width() - 1, image.height() - 1)})
        EXPECT_EQ(image.pixelColor(corner), dark) << corner.x() << "," << corner.y();

    // Each button's glyph is light on the dark strip; the strip's left half stays plain.
    for (int buttonFromRight : {1, 2}) {
        // Buttons are counted from the right edge of the 160-pixel-wide window.
        const QRect face(160 - CaptionButton::ButtonWidth * buttonFromRight, 0, CaptionButton::ButtonWidth,
                         CaptionButton::ButtonHeight);
        EXPECT_GT(MaxLightness(image, QRect(face.topLeft() * s, face.size() * s)), 150) << "button " << buttonFromRight;
    }
    // The strip's left 60 pixels are no lighter than the background, so nothing is drawn there.
    EXPECT_EQ(MaxLightness(image, QRect(0, 0, 60 * s, TopLevelWindow::CaptionHeight * s)), dark.lightness());
}

TEST(TopLevelWindow, CloseButtonClosesWithClosingThenClosed)
{
    WindowFixture f;
    f.Show();
    std::vector<QString> events;
    QObject::connect(f.window.get(), &TopLevelWindow::Closing, [&] { events.emplace_back("closing"); });
    QObject::connect(f.window.get(), &TopLevelWindow::Closed,
                     [&] { events.emplace_back(f.window->isVisible() ? "closed while visible" : "closed"); });
    // Takes the second caption button; the ASSERT below confirms it is the close button before
    // clicking.
    auto* close = f.window->findChildren<CaptionButton*>().at(1);
    ASSERT_EQ(close->ButtonKind(), CaptionButton::Kind::Close);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_EQ(events, (std::vector<QString>{"closing", "closed"}));
    EXPECT_FALSE(f.window->isVisible());
}

TEST(TopLevelWindow, MinimiseButtonMinimisesAndObserverSeesEveryState)
{
    WindowFixture f;
    f.Show();
    std::vector<Qt::WindowStates> states;
    f.window->ObserveWindowState([&](Qt::WindowStates s) { states.push_back(s); });
    // The observer is called at once with the current state, before any change.
    ASSERT_EQ(states, (std::vector<Qt::WindowStates>{Qt::WindowNoState}));

    auto* minimise = f.window->findChildren<CaptionButton*>().at(0);
    ASSERT_EQ(minimise->ButtonKind(), CaptionButton::Kind::Minimise);
    QTest::mouseClick(minimise, Qt::LeftButton);
    // Restoring is reported as well, so the list holds three states.
    f.window->showNormal();
    EXPECT_EQ(states, (std::vector<Qt::WindowStates>{Qt::WindowNoState, Qt::WindowMinimized, Qt::WindowNoState}));
}

TEST(TopLevelWindow, PressesReachTheWindowFromChildrenButNotFromCaptionButtons)
{
    WindowFixture f;
    f.Show();
    std::vector<bool> leftDown;
    QObject::connect(f.window.get(), &TopLevelWindow::PointerPressed, [&](QObject* sender, PointerPressedEventArgs& e) {
        // The sender is the window even when the press began on a child.
        EXPECT_EQ(sender, f.window.get());
        leftDown.push_back(e.GetCurrentPoint(f.window.get()).Properties.IsLeftButtonPressed);
    });
    const QPointF at = GlobalCentre(f.label);
    SendMouse(f.label, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(f.label, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    SendMouse(f.filler, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    SendMouse(f.filler, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
    auto* close = f.window->findChildren<CaptionButton*>().at(1);
    SendMouse(close, QEvent::MouseButtonPress, GlobalCentre(close), Qt::LeftButton, Qt::LeftButton);
    // The label's left press reports true and the filler's right press reports false. The press on
    // the close button adds no entry.
    EXPECT_EQ(leftDown, (std::vector<bool>{true, false}));
}

TEST(TopLevelWindowMoveDrag, FollowsThePointerPastTheDragDistanceUntilRelease)
{
    WindowFixture f;
    f.Show();
    QObject::connect(f.window.get(), &TopLevelWindow::PointerPressed,
                     [&](QObject*, PointerPressedEventArgs& e) { f.window->BeginMoveDrag(e); });
    const QPoint start = f.window->Position();
    const int s = f.Scale();
    const QPointF press = GlobalCentre(f.label);
    const QPointF nudge(1, 0); // below QApplication::startDragDistance()
    ASSERT_LT(nudge.manhattanLength(), QApplication::startDragDistance());

    SendMouse(f.label, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    SendMouse(f.label, QEvent::MouseMove, press + nudge, Qt::NoButton, Qt::LeftButton);
    // A one-pixel nudge is below the drag distance, so the window stays put.
    EXPECT_EQ(f.window->Position(), start);
    SendMouse(f.label, QEvent::MouseMove, press + QPointF(30, 20), Qt::NoButton, Qt::LeftButton);
    // Pointer deltas are logical, while Position is physical, so the move is the delta times s.
    EXPECT_EQ(f.window->Position(), start + QPoint(30, 20) * s);
    SendMouse(f.label, QEvent::MouseMove, press + QPointF(-15, 45), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(f.window->Position(), start + QPoint(-15, 45) * s);
    SendMouse(f.label, QEvent::MouseButtonRelease, press + QPointF(-15, 45), Qt::LeftButton, Qt::NoButton);
    // After the release, moves no longer carry the window.
    SendMouse(f.label, QEvent::MouseMove, press + QPointF(70, 70), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(f.window->Position(), start + QPoint(-15, 45) * s);
}

TEST(TopLevelWindowMoveDrag, IsSkippedWithoutNativeWindow)
{
    TopLevelWindow window;
    // The window was never shown, so it has no native window. The drag is skipped, the position
    // stays at the origin, and no handle is created.
    window.BeginMoveDrag(PointerPressedEventArgs({10, 10}, Qt::LeftButton));
    EXPECT_EQ(window.Position(), QPoint(0, 0));
    EXPECT_EQ(window.windowHandle(), nullptr);
}

// Positions are physical pixels; at any scale factor the corner lands on the exact pixel.
TEST(TopLevelWindowPosition, SetWhileHiddenHoldsAfterShowAndIsReported)
{
    WindowFixture f;
    EXPECT_EQ(f.window->Position(), QPoint(0, 0));
    QSignalSpy reported(f.window.get(), &TopLevelWindow::PositionChanged);
    const QPoint target(101, 57);
    // Set while hidden; the position must survive the show.
    f.window->SetPosition(target);
    f.Show();
    QApplication::processEvents();
    EXPECT_EQ(f.window->Position(), target);
    ASSERT_FALSE(reported.isEmpty());
    // The last report carries the target, in physical pixels.
    EXPECT_EQ(reported.last().at(0).toPoint(), target);

    const QPoint next(203, 9);
    f.window->SetPosition(next);
    QApplication::processEvents();
    EXPECT_EQ(f.window->Position(), next);
    EXPECT_EQ(reported.last().at(0).toPoint(), next);
}

// The offscreen platform's one screen is 800 x 800 physical pixels at any scale factor; a
// window of 160 x 240 logical pixels centres at fixed physical corners.
struct CentringCase {
    int scale;
    QSize size;
    QPoint corner;
};
// The offscreen screen is 800 x 800 physical pixels. At scale 1 the corner is ((800 - 160) / 2,
// (800 - 240) / 2) = (320, 280). At scale 2 the window is 320 x 480, giving (240, 160).
constexpr CentringCase CentringCases[] = {{1, {160, 240}, {320, 280}}, {2, {320, 480}, {240, 160}}};

TEST(TopLevelWindowPosition, CenterScreenCentresInThePrimaryWorkArea)
{
    TopLevelWindow window;
    auto* content = new QWidget;
    content->setFixedHeight(240);
    window.SetWidth(160);
    window.SetContent(content);
    window.SetWindowStartupLocation(WindowStartupLocation::CenterScreen);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const int scale = qRound(window.devicePixelRatioF());
    const auto expected = std::find_if(std::begin(CentringCases), std::end(CentringCases),
                                       [&](const CentringCase& c) { return c.scale == scale; });
    // Only scales 1 and 2 have an expected corner.
    ASSERT_NE(expected, std::end(CentringCases)) << "no expected corner at scale " << scale;
    // The expected corners depend on the work area being exactly 800 x 800 physical pixels.
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size() * scale, QSize(800, 800));
    EXPECT_EQ(window.size() * scale, expected->size);
    EXPECT_EQ(window.Position(), expected->corner);
}

TEST(TopLevelWindowPosition, ScreenBoundsArePhysical)
{
    EXPECT_EQ(TopLevelWindow::ScreenBounds(), (std::vector<QRect>{QRect(0, 0, 800, 800)}));
}

// Taller than the work area: centred across, its top (with the caption) at the area's top.
TEST(TopLevelWindowPosition, CenterScreenPutsATallWindowAtTheTopOfTheWorkArea)
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QRect logical = primary->availableGeometry();
    // The filler alone is 200 pixels taller than the work area, so the window cannot fit.
    WindowFixture f(logical.height() + 200);
    f.window->SetWindowStartupLocation(WindowStartupLocation::CenterScreen);
    f.Show();
    const int s = f.Scale();
    const QRect work(logical.topLeft() * s, logical.size() * s);
    const QSize size = f.window->size() * s;
    ASSERT_GT(size.height(), work.height());
    // Across, it is centred: at scale 1, with a work area starting at x = 0, x = (800 - 160) / 2 =
    // 320. Its top sits at the work area's top, so the caption stays reachable.
    EXPECT_EQ(f.window->Position(), QPoint(work.x() + (work.width() - size.width()) / 2, work.y()));
}

} // namespace
} // namespace Quorvane
