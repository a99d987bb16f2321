#pragma once
// The compiled layouts known by locator: the application's and the main window's. A lookup
// makes a new root object for a matching locator and nothing otherwise.
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace Quorvane {

class LayoutRegistry {
public:
    static const QString AppLocator;        // "avares://Quorvane/App.axaml"
    static const QString MainWindowLocator; // "avares://Quorvane/MainWindow.axaml"

    // The service context is accepted and not read.
    static std::unique_ptr<QObject> TryLoad(const void* serviceContext, const std::optional<QString>& locator);
    static std::unique_ptr<QObject> TryLoad(const std::optional<QString>& locator);
};

} // namespace Quorvane
