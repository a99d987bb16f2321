#pragma once
// A frameless, always-on-top top-level window whose client area reaches the top edge. It draws
// its own minimise and close buttons in the top strip, keeps a fixed content width with the
// height following the content, and offers the window-system facilities in physical pixels:
// position, start-up placement, screens, move-drag, closing and window-state reports.
#include "toolkit/model/Brush.h"
#include "toolkit/PointerPressedEventArgs.h"
#include "toolkit/WindowStartupLocation.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Quorvane {

class CaptionButton;
class MoveDrag;
class X11PositionReports;

class TopLevelWindow : public QWidget {
    Q_OBJECT
public:
    // Height of the strip at the top that holds the caption buttons (device-independent pixels).
    static constexpr int CaptionHeight = 35;

    explicit TopLevelWindow(QWidget* parent = nullptr);
    ~TopLevelWindow() override;

    void SetTitle(const QString& title);
    [[nodiscard]] QString Title() const;

    // Fixes the content width; the height follows the content and the user cannot resize.
    void SetWidth(int width);
    void SetBackground(Argb color);
    [[nodiscard]] Argb Background() const { return _background; }

    // The window takes ownership of the content; a previous content is deleted.
    void SetContent(QWidget* content);

    // Outer top-left corner in physical pixels; (0, 0) while there is no native window.
    // Not QWidget's pos()/move(), which are logical pixels: the two differ by the screen's
    // scale factor (at QT_SCALE_FACTOR=2, Position() is twice pos()). The position file and
    // ScreenBounds() are in physical pixels too.
    [[nodiscard]] QPoint Position() const;
    // Moves the outer top-left corner to a physical point without resizing or activating,
    // also while hidden.
    void SetPosition(QPoint physical);

    void SetWindowStartupLocation(WindowStartupLocation location) { _startupLocation = location; }

    // Every screen's full rectangle in physical pixels.
    [[nodiscard]] static std::vector<QRect> ScreenBounds();

    // Reports the current state at once, then every change.
    void ObserveWindowState(std::function<void(Qt::WindowStates)> observer);

    // Hands a press to the window system, which moves the window with the pointer until the
    // button is released. Skipped when the window has no native window.
    void BeginMoveDrag(const PointerPressedEventArgs& e);

signals:
    // Presses anywhere in the window that no child has taken: sender is the window. Handlers
    // run at once (direct connections), so one that sets e.Handled accepts the press.
    void PointerPressed(QObject* sender, Quorvane::PointerPressedEventArgs& e);
    // The outer top-left corner, physical, each time the window system reports a new one: a
    // move by the program, the user or the window manager alike.
    void PositionChanged(QPoint physical);
    void Closing();
    void Closed();
    void WindowStateChanged(Qt::WindowStates state);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceCaptionButtons();
    void ApplyStartupLocation();
    void MoveNative(QPoint physical);
    void WatchForExpose();
    void ReportCurrentPosition();
    void OnX11Report(QPoint clientTopLeft);
    void Report(QPoint position);
    [[nodiscard]] bool HasNativeWindow() const;

    QWidget* _body = nullptr;
    QWidget* _content = nullptr;
    CaptionButton* _minimiseButton = nullptr;
    CaptionButton* _closeButton = nullptr;
    std::unique_ptr<MoveDrag> _moveDrag;
    std::unique_ptr<X11PositionReports> _x11Reports;
    Argb _background = 0xFF000000u;
    WindowStartupLocation _startupLocation = WindowStartupLocation::Manual;
    std::optional<QPoint> _requestedPosition; // applied again when the window is next exposed
    std::optional<QPoint> _lastReported;
    bool _shownOnce = false;
    bool _closeAccepted = false;
};

} // namespace Quorvane
