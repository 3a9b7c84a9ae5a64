// What the host window tests share: a window whose questions are answered from fields and
// whose notices are recorded, never a modal box, and triggering a command by its action.
#pragma once

#include <QAction>
#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>

#include "HostLibrary.h"
#include "MainWindow.h"

namespace wcthrm::host::test {

class TestWindow : public MainWindow {
 public:
  using MainWindow::MainWindow;
  bool answer = true;
  SaveAnswer saveAnswer = SaveAnswer::Cancel;
  QString openPath, savePath;
  QStringList questions, notices;
  int saveQuestions = 0, savePathQuestions = 0;
  // The book's file dialog: the answer, and what it was offered.
  QString bookPath, bookFilter;
  QString offeredBookPath, offeredBookFilter;
  QStringList offeredBookFilters;
  int bookPathQuestions = 0;

 protected:
  bool Confirm(const QString& text) override {
    questions << text;
    return answer;
  }
  void Inform(const QString& text) override { notices << text; }
  SaveAnswer AskSaveChanges() override {
    ++saveQuestions;
    return saveAnswer;
  }
  QString AskOpenPath() override { return openPath; }
  QString AskSavePath() override {
    ++savePathQuestions;
    return savePath;
  }
  QString AskBookPath(const QString& suggested, const QStringList& filters,
                      QString& filter) override {
    ++bookPathQuestions;
    offeredBookPath = suggested;
    offeredBookFilters = filters;
    offeredBookFilter = filter;
    if (!bookFilter.isEmpty()) filter = bookFilter;
    return bookPath;
  }
};

inline QString U(const char* s) { return QString::fromUtf8(s); }

// A host test's start: the user's settings and data folders under a test organisation, the
// settings in settingsFolder, the host folder hostFolder, and the library loaded.
inline void StartHostTest(const char* application, const QString& settingsFolder,
                          const QString& hostFolder, HostLibrary& library) {
  QStandardPaths::setTestModeEnabled(true);
  QCoreApplication::setOrganizationName(QStringLiteral("wcthrm-test"));
  QCoreApplication::setApplicationName(QString::fromLatin1(application));
  for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
    QSettings::setPath(format, QSettings::UserScope, settingsFolder);
  qputenv("WCTHRM_HOST_FOLDER", hostFolder.toLocal8Bit());
  QVERIFY2(library.Load(), qPrintable(library.error()));
}

inline void Trigger(MainWindow& w, const char* action) {
  auto* a = w.findChild<QAction*>(QString::fromLatin1(action));
  QVERIFY2(a, action);
  a->trigger();
}

}  // namespace wcthrm::host::test
