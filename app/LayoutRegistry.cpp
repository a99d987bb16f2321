/*
 * Maps the two layout locators to newly made root objects; the caller owns what comes back.
 */
#include "app/LayoutRegistry.h"

#include "app/App.h"
#include "app/MainWindow.h"

namespace Quorvane {

const QString LayoutRegistry::AppLocator = QStringLiteral("avares://Quorvane/App.axaml");
const QString LayoutRegistry::MainWindowLocator = QStringLiteral("avares://Quorvane/MainWindow.axaml");

std::unique_ptr<QObject> LayoutRegistry::TryLoad(const void* /*serviceContext*/, const std::optional<QString>& locator)
{
    // No locator gives no object rather than an error.
    if (!locator)
        return nullptr;
    // Letter case is ignored, character by character, without culture rules.
    if (locator->compare(AppLocator, Qt::CaseInsensitive) == 0)
        return std::make_unique<App>();
    if (locator->compare(MainWindowLocator, Qt::CaseInsensitive) == 0)
        return std::make_unique<MainWindow>();
    // Any other locator gives null, including one that differs in more than letter case.
    return nullptr;
}

std::unique_ptr<QObject> LayoutRegistry::TryLoad(const std::optional<QString>& locator)
{
    // Forwards with no service context.
    return TryLoad(nullptr, locator);
}

} // namespace Quorvane
