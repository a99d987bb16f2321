#include "toolkit/TopLevelWindow.h"

#include "toolkit/CaptionButton.h"
#include "toolkit/MoveDrag.h"
#include "toolkit/X11PositionReports.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>
#include <QtGui/private/qhighdpiscaling_p.h>

namespace Quorvane {
namespace {

QPlatformWindow* NativeWindowOf(const QWidget* widget)
{
    const QWindow* window = widget->windowHandle();
    return window ? window->handle() : nullptr;
}

// Native rectangles are in physical pixels; Qt's own geometry is in logical ones.
QScreen* ScreenHoldingPhysical(QPoint physical)
{
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->handle()->geometry().contains(physical))
            return screen;
    }
    return nullptr;
}

// A window taller than the area keeps its top, with the caption buttons, inside the area.
QPoint CentredIn(const QRect& area, QSize size)
{
    const int top = size.height() > area.height() ? area.y() : area.y() + (area.height() - size.height()) / 2;
    return {area.x() + (area.width() - size.width()) / 2, top};
}

} // namespace

TopLevelWindow::TopLevelWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      _moveDrag(std::make_unique<MoveDrag>(*this)),
      _x11Reports(std::make_unique<X11PositionReports>(
          [this] {
              const QPlatformWindow* native = NativeWindowOf(this);
              return native ? static_cast<unsigned>(native->winId()) : 0u;
          },
          [this](QPoint clientTopLeft) { OnX11Report(clientTopLeft); }))
{
    // A fixed-size outer layout around a fixed-width body: the window takes the body's width
    // and the height of whatever the body holds, and cannot be resized.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    _body = new QWidget(this);
    auto* bodyLayout = new QVBoxLayout(_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(0);
    outer->addWidget(_body);

    // Created after the body, so they stay above the content in the top strip.
    _minimiseButton = new CaptionButton(CaptionButton::Kind::Minimise, this);
    _closeButton = new CaptionButton(CaptionButton::Kind::Close, this);
    connect(_minimiseButton, &QAbstractButton::clicked, this, &QWidget::showMinimized);
    connect(_closeButton, &QAbstractButton::clicked, this, &QWidget::close);
    PlaceCaptionButtons();
}

TopLevelWindow::~TopLevelWindow() = default;

void TopLevelWindow::SetTitle(const QString& title)
{
    setWindowTitle(title);
}

QString TopLevelWindow::Title() const
{
    return windowTitle();
}

void TopLevelWindow::SetWidth(int width)
{
    _body->setFixedWidth(width);
}

void TopLevelWindow::SetBackground(Argb color)
{
    _background = color;
    update();
}

void TopLevelWindow::SetContent(QWidget* content)
{
    delete _content;
    _content = content;
    if (content)
        _body->layout()->addWidget(content);
}

bool TopLevelWindow::HasNativeWindow() const
{
    return NativeWindowOf(this) != nullptr;
}

QPoint TopLevelWindow::Position() const
{
    const QPlatformWindow* native = NativeWindowOf(this);
    if (!native)
        return {};
    const QMargins frame = native->frameMargins();
    return native->geometry().topLeft() - QPoint(frame.left(), frame.top());
}

void TopLevelWindow::SetPosition(QPoint physical)
{
    const QWindow* window = windowHandle();
    if (window && window->isExposed()) {
        MoveNative(physical);
    } else {
        // Qt's logical move places a window that is hidden or not created yet and keeps its
        // bookkeeping; the exact physical corner follows natively, now if possible and again
        // when the window is next exposed (some window managers misreport a window moved
        // before it was mapped).
        _requestedPosition = physical;
        QScreen* target = ScreenHoldingPhysical(physical);
        move(QHighDpi::fromNativePixels(physical, target ? target : screen()));
        MoveNative(physical);
        WatchForExpose();
    }
    ReportCurrentPosition();
}

void TopLevelWindow::MoveNative(QPoint physical)
{
    QPlatformWindow* native = NativeWindowOf(this);
    if (!native)
        return;
    const QMargins frame = native->frameMargins();
    const QPoint clientTopLeft = physical + QPoint(frame.left(), frame.top());
    native->setGeometry(QRect(clientTopLeft, native->geometry().size()));
}

void TopLevelWindow::WatchForExpose()
{
    if (QWindow* window = windowHandle())
        window->installEventFilter(this);
}

// Moves of less than a logical pixel raise no move event, so the window's own moves report
// the physical position themselves where the window system answers a move at once. An X
// server answers later, and its manager may put the window elsewhere than asked: there only
// its own reports count.
void TopLevelWindow::ReportCurrentPosition()
{
    if (_x11Reports->Active() || !HasNativeWindow())
        return;
    Report(Position());
}

void TopLevelWindow::OnX11Report(QPoint clientTopLeft)
{
    const QPlatformWindow* native = NativeWindowOf(this);
    if (!native)
        return;
    const QMargins frame = native->frameMargins();
    Report(clientTopLeft - QPoint(frame.left(), frame.top()));
}

// Each position is reported once.
void TopLevelWindow::Report(QPoint position)
{
    if (_lastReported == position)
        return;
    _lastReported = position;
    emit PositionChanged(position);
}

std::vector<QRect> TopLevelWindow::ScreenBounds()
{
    std::vector<QRect> bounds;
    for (const QScreen* screen : QGuiApplication::screens())
        bounds.push_back(screen->handle()->geometry());
    return bounds;
}

void TopLevelWindow::ObserveWindowState(std::function<void(Qt::WindowStates)> observer)
{
    observer(windowState());
    connect(this, &TopLevelWindow::WindowStateChanged, this, std::move(observer));
}

void TopLevelWindow::BeginMoveDrag(const PointerPressedEventArgs& e)
{
    if (!HasNativeWindow())
        return;
    _moveDrag->Begin(e.GlobalPosition());
}

void TopLevelWindow::ApplyStartupLocation()
{
    if (_startupLocation != WindowStartupLocation::CenterScreen)
        return;
    QScreen* target = HasNativeWindow() ? ScreenHoldingPhysical(Position()) : nullptr;
    if (!target)
        target = QGuiApplication::screenAt(pos());
    if (!target)
        target = QGuiApplication::primaryScreen();
    if (!target)
        return;
    const QSize physicalSize = QHighDpi::toNativePixels(frameGeometry().size(), target);
    SetPosition(CentredIn(target->handle()->availableGeometry(), physicalSize));
}

void TopLevelWindow::PlaceCaptionButtons()
{
    const int right = width();
    _closeButton->move(right - CaptionButton::ButtonWidth, 0);
    _minimiseButton->move(right - 2 * CaptionButton::ButtonWidth, 0);
}

void TopLevelWindow::mousePressEvent(QMouseEvent* event)
{
    PointerPressedEventArgs args(event->globalPosition(), event->buttons());
    emit PointerPressed(this, args);
    event->setAccepted(args.Handled);
}

void TopLevelWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(_background));
}

void TopLevelWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceCaptionButtons();
}

void TopLevelWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    ReportCurrentPosition();
}

void TopLevelWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (_requestedPosition)
        WatchForExpose();
    if (_shownOnce)
        return;
    _shownOnce = true;
    ApplyStartupLocation();
}

bool TopLevelWindow::eventFilter(QObject* watched, QEvent* event)
{
    QWindow* window = windowHandle();
    if (watched == window && event->type() == QEvent::Expose && window->isExposed()) {
        window->removeEventFilter(this);
        if (_requestedPosition)
            MoveNative(*std::exchange(_requestedPosition, std::nullopt));
        ReportCurrentPosition();
    }
    return QWidget::eventFilter(watched, event);
}

void TopLevelWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    _moveDrag->Cancel();
    if (_closeAccepted && !event->spontaneous()) {
        _closeAccepted = false;
        emit Closed();
    }
}

void TopLevelWindow::closeEvent(QCloseEvent* event)
{
    emit Closing();
    event->accept();
    // A shown window is done closing once it is hidden; a hidden one already is.
    if (isHidden())
        emit Closed();
    else
        _closeAccepted = true;
}

void TopLevelWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        emit WindowStateChanged(windowState());
}

} // namespace Quorvane
