#include "cli/CalcQt.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>

#include "book/BookFiles.h"
#include "host/ProjectFile.h"
#include "support/Errors.h"

namespace wcthrm::cli {

host::Project ReadProject(const std::string& path) {
  try {
    return host::LoadProjectFile(QFile::decodeName(QByteArray::fromStdString(path)));
  } catch (const host::ProjectFileError& e) {
    throw IoError(e.what());
  }
}

struct BookFileRenderer::App {
  int argc = 1;
  char name[16] = "wcthrm-calc";
  char* argv[2] = {name, nullptr};
  QGuiApplication app{argc, argv};
};

namespace {

QtMessageHandler startupPrevious = nullptr;

// The platform's start-up chatter ("XDG_RUNTIME_DIR not set" and the like) says nothing about
// the book and would break the promise of a quiet standard error; graver messages pass on.
void QuietStartup(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) {
    if (startupPrevious) startupPrevious(type, context, message);
  }
}

}  // namespace

BookFileRenderer::BookFileRenderer() = default;
BookFileRenderer::~BookFileRenderer() = default;

std::string BookFileRenderer::Render(const calc::BookDocument& doc, calc::BookFormat format) {
  if (!QGuiApplication::instance() && !app_) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    startupPrevious = qInstallMessageHandler(&QuietStartup);
    app_ = std::make_unique<App>();
    qInstallMessageHandler(startupPrevious);
  }
  return book::DrawnBytes(doc, format).toStdString();
}

}  // namespace wcthrm::cli
