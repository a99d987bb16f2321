#include "app/WindowPlacement.h"

#include "app/WindowSettingsContext.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <exception>

namespace Quorvane {
namespace {

// A point lies on a screen only on one of its pixels: a corner one beyond the last column or
// row would put the whole window off that screen.
bool OnScreen(const QRect& screen, QPoint point)
{
    const qint64 right = qint64(screen.x()) + screen.width();
    const qint64 bottom = qint64(screen.y()) + screen.height();
    return screen.x() <= point.x() && point.x() < right && screen.y() <= point.y() && point.y() < bottom;
}

void Restore(const std::filesystem::path& settingsPath, IWindowPlacementTarget& window, QPoint& currentPosition)
{
    if (!Platform::FileExists(settingsPath)) {
        window.SetWindowStartupLocation(WindowStartupLocation::CenterScreen);
        return;
    }
    const std::optional<WindowSettings> settings =
        WindowSettingsContext::Default().Deserialize(Platform::ReadAllBytes(settingsPath));
    if (!settings)
        return; // the literal null: the window system places the window
    const QPoint saved(settings->X, settings->Y);
    const std::vector<QRect> screens = window.ScreenBounds();
    if (std::any_of(screens.begin(), screens.end(), [saved](const QRect& screen) { return OnScreen(screen, saved); })) {
        window.SetPosition(saved);
        currentPosition = saved;
        window.SetWindowStartupLocation(WindowStartupLocation::Manual);
    } else {
        window.SetWindowStartupLocation(WindowStartupLocation::CenterScreen);
    }
}

// Copying the message may fail as well; then there is nothing to report.
std::optional<std::string> FailureText(const char* message) noexcept
{
    try {
        return std::string(message);
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

void LoadWindowSettings(const std::filesystem::path& settingsPath, IWindowPlacementTarget& window,
                        QPoint& currentPosition) noexcept
{
    try {
        Restore(settingsPath, window, currentPosition);
    } catch (...) {
        try {
            window.SetWindowStartupLocation(WindowStartupLocation::CenterScreen);
        } catch (...) {
            // Nothing more to do: the window keeps its default placement.
        }
    }
}

std::optional<std::string> SaveWindowSettings(const std::filesystem::path& settingsPath,
                                              const IWindowPlacementTarget& window, QPoint currentPosition) noexcept
{
    // A read-only folder, a full disk, a link in the file's place: the close goes on and the old
    // file stays as it was.
    try {
        const QPoint position = currentPosition.isNull() ? window.Position() : currentPosition;
        WindowSettings settings;
        settings.X = position.x();
        settings.Y = position.y();
        Platform::WriteAllText(settingsPath, WindowSettingsContext::Default().Serialize(&settings));
        return std::nullopt;
    } catch (const std::exception& failure) {
        return FailureText(failure.what());
    } catch (...) {
        return FailureText("the position could not be written");
    }
}

} // namespace Quorvane
