// The Qt application the library's dialogs and drawn books run in. A host with a Qt
// application keeps its own; for a host without one the library makes a QApplication, which
// the Library keeps until it is unloaded, after the manager and the editor are gone.
#pragma once

namespace wcthrm {

// For widgets: throws Error when the host's application is no QApplication.
void EnsureWidgetApplication();

// For fonts and pages (ODT, PDF): throws Error when the host's application is no
// QGuiApplication.
void EnsureGuiApplication();

}  // namespace wcthrm
