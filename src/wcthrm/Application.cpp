#include "wcthrm/Application.h"

#include <QApplication>
#include <memory>

#include "support/Errors.h"
#include "wcthrm/Library.h"

namespace wcthrm {

namespace {

// A QApplication even where drawing alone asks for one, so a later dialog finds what it needs.
void MakeOwnApplication() {
  static int argc = 1;
  static char name[] = "wcthrm";
  static char* argv[] = {name, nullptr};
  Library::Instance().KeepApplication(std::make_shared<QApplication>(argc, argv));
}

}  // namespace

void EnsureWidgetApplication() {
  if (QCoreApplication* app = QCoreApplication::instance()) {
    if (!qobject_cast<QApplication*>(app))
      throw Error("the host's Qt application cannot show dialogs (it is no QApplication)");
    return;
  }
  MakeOwnApplication();
}

void EnsureGuiApplication() {
  if (QCoreApplication* app = QCoreApplication::instance()) {
    if (!qobject_cast<QGuiApplication*>(app))
      throw Error("the host's Qt application cannot draw books (it is no QGuiApplication)");
    return;
  }
  MakeOwnApplication();
}

}  // namespace wcthrm
