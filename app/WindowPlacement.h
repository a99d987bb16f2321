#pragma once
// Restoring the main window's position from its file at start and saving it on close.
#include "toolkit/WindowStartupLocation.h"

#include <QPoint>
#include <QRect>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Quorvane {

// What the position file needs of the window. All points and rectangles in physical pixels.
class IWindowPlacementTarget {
public:
    virtual ~IWindowPlacementTarget() = default;
    virtual QPoint Position() const = 0; // outer top-left corner
    virtual void SetPosition(QPoint physical) = 0;
    virtual void SetWindowStartupLocation(WindowStartupLocation location) = 0;
    virtual std::vector<QRect> ScreenBounds() const = 0; // full monitor rectangles
};

// Places the window at the saved corner when a screen holds it, else asks for centring; the
// literal null leaves the placement alone. Never throws: any failure asks for centring.
void LoadWindowSettings(const std::filesystem::path& settingsPath, IWindowPlacementTarget& window,
                        QPoint& currentPosition) noexcept;

// Writes currentPosition, or the window's position when none was recorded ((0, 0)).
// Never throws: a failed write leaves the old file as it was and gives the failure's message
// (a refused link or special file among them), so that the caller can report it.
std::optional<std::string> SaveWindowSettings(const std::filesystem::path& settingsPath,
                                              const IWindowPlacementTarget& window, QPoint currentPosition) noexcept;

} // namespace Quorvane
