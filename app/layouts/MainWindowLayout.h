#pragma once
// The main window's look, built in code: the window's settings, the element tree with its
// margins, spacings, fonts, colours and alignments, the address item template and the bindings
// to the view model, made in tree order.
namespace Quorvane {

class BindingScope;
class MainWindow;

class MainWindowLayout {
public:
    MainWindowLayout() = delete;

    // Applies the settings to the window, attaches its pointer handler and builds the tree;
    // the bindings join the scope and read once its data context is set.
    static void Populate(MainWindow& window, BindingScope& bindings);
};

} // namespace Quorvane
