// The host window's project files against the built library: save and open again unchanged,
// the question about unsaved changes, recent files, autosave and recovery after a crash, bad
// files that open nothing, and targets that cannot be written. Qt's test mode keeps the
// settings and the recovery file away from the user's own folders.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>

#include "HostLibrary.h"
#include "HostTexts.h"
#include "HostTestSupport.h"
#include "MainWindow.h"
#include "ProjectFile.h"
#include "Recovery.h"

using namespace wcthrm::host;
using namespace wcthrm::host::test;

namespace {




// A project holding a folder holding one item of each kind; the transport item is current.
void Build(MainWindow& w) {
  // Reselects the folder before each kind's action, so every new item goes into the folder; the
  // last item added stays current.
  Trigger(w, "actNewProject");
  Trigger(w, "actNewFolder");
  QTreeWidgetItem* folder = w.tree()->currentItem();
  for (const KindText& k : kKindTexts) {
    w.tree()->setCurrentItem(folder);
    Trigger(w, k.action);
  }
}

// The current item's dialog, a value typed into one of its edits, and the dialog closed.
void TypeIntoCurrent(MainWindow& w, const char* edit, const QString& text) {
  // actOpen opens the item's modal dialog and blocks until it closes. This 10 ms timer fires
  // inside the dialog's event loop, types into the named edit (if it is found), and clicks
  // btnExit. handled makes sure this happens only once.
  QTimer poll;
  poll.setInterval(10);
  bool handled = false;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || handled) return;
    handled = true;
    auto* line = dialog->findChild<QLineEdit*>(QString::fromLatin1(edit));
    if (line) {
      line->selectAll();
      QTest::keyClicks(line, text);
    }
    dialog->findChild<QPushButton*>(QStringLiteral("btnExit"))->click();
  });
  poll.start();
  Trigger(w, "actOpen");
  // Fails when no modal dialog appeared while actOpen ran.
  QVERIFY(handled);
}

// The tree as the user sees it: depth, shown text and kind of every item, in order.
QStringList Shape(MainWindow& w) {
  // Walks the tree in display order, depth first, writing depth|text|type id for each item, for
  // example "0|新项目|2".
  QStringList out;
  for (QTreeWidgetItemIterator it(w.tree()); *it; ++it) {
    int depth = 0;
    for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) ++depth;
    out << QStringLiteral("%1|%2|%3")
               .arg(depth)
               .arg((*it)->text(0))
               .arg(w.NodeOf(*it)->GetTypeId());
  }
  return out;
}

bool AnyNodeModified(MainWindow& w) {
  for (QTreeWidgetItemIterator it(w.tree()); *it; ++it)
    if (w.NodeOf(*it)->GetModified() || (*it)->text(0).endsWith(QStringLiteral(" *"))) return true;
  return false;
}

// The "[*]" is Qt's place for the modified mark, and windowTitle() returns it unreplaced.
QString Title(const char* name) { return U(name) + QStringLiteral("[*] - ") + U(texts::kAppTitle); }

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(f.write(bytes), bytes.size());
}

}  // namespace

class HostFilesTest : public QObject {
  Q_OBJECT
  QTemporaryDir host_, settings_, files_;
  HostLibrary library_;

  QString File(const char* name) const { return files_.filePath(QString::fromLatin1(name)); }

  // A window with a saved project of every kind, then one more change left unsaved.
  void SavedThenChanged(TestWindow& w, const QString& path) {
    Build(w);
    QVERIFY(w.SaveTo(path));
    Trigger(w, "actNewProject");
    QVERIFY(w.isWindowModified());
  }

 private slots:
  void initTestCase() {
    QVERIFY(host_.isValid() && settings_.isValid() && files_.isValid());
    StartHostTest("HostFilesTest", settings_.path(), host_.path(), library_);
    // The recovery file must lie under a test-mode path, never the user's own one.
    QVERIFY(RecoveryFilePath().contains(QStringLiteral("wcthrm-test")));
  }

  void init() {
    // Each test starts with no recovery copy and empty settings, so the list of recent files is
    // also empty.
    RemoveRecovery();
    QSettings().clear();
  }

  void cleanupTestCase() { RemoveRecovery(); }

  void aSavedProjectOpensAgainEqualInANewWindow() {
    const QString path = File("site.wcthrm");
    Project saved;
    QStringList shape;
    {
      TestWindow w(library_);
      w.show();
      Build(w);
      TypeIntoCurrent(w, "kxedtCjwd", QStringLiteral("12.5"));
      QVERIFY(AnyNodeModified(w));
      QCOMPARE(w.windowTitle(), Title("未命名"));

      w.savePath = path;
      // An untitled project asks once where to save; the second save reuses the file name, so the
      // count stays at 1.
      Trigger(w, "actSave");  // untitled: saving asks where
      QCOMPARE(w.savePathQuestions, 1);
      QVERIFY(QFileInfo(path).isFile());
      QVERIFY(ReadAll(path).contains("12.5"));
      QVERIFY(!w.isWindowModified());
      QVERIFY(!AnyNodeModified(w));
      QCOMPARE(w.windowTitle(), Title("site.wcthrm"));
      QCOMPARE(w.fileName(), QFileInfo(path).absoluteFilePath());
      QCOMPARE(w.RecentFiles(), QStringList{w.fileName()});
      QVERIFY(w.notices.isEmpty());

      // Saving again goes to the same file without asking.
      Trigger(w, "actSave");
      QCOMPARE(w.savePathQuestions, 1);
      saved = w.CurrentProject();
      shape = Shape(w);
      QVERIFY(w.close());  // nothing unsaved: no question
      QCOMPARE(w.saveQuestions, 0);
    }
    TestWindow again(library_);
    again.openPath = path;
    Trigger(again, "actOpenFile");
    QVERIFY(again.notices.isEmpty());
    const Project opened = again.CurrentProject();
    // The reopened project is compared both as data and as the tree shown to the user.
    QVERIFY(opened == saved);
    QCOMPARE(Shape(again), shape);
    QCOMPARE(again.fileName(), QFileInfo(path).absoluteFilePath());
    QVERIFY(!again.isWindowModified());
    QCOMPARE(again.windowTitle(), Title("site.wcthrm"));
  }

  void theShippedSampleSavesBackByteForByte() {
    const QString sample = QStringLiteral(WCTHRM_SAMPLE_PROJECT);
    const QString copy = File("sample-again.wcthrm");
    TestWindow w(library_);
    QVERIFY(w.OpenFile(sample));
    QVERIFY(w.notices.isEmpty());
    QVERIFY(!w.isWindowModified());
    QVERIFY(w.SaveTo(copy));
    QCOMPARE(ReadAll(copy), ReadAll(sample));
    // One project with a folder per kind, each holding its item.
    QCOMPARE(w.tree()->topLevelItemCount(), 2);
    QTreeWidgetItem* project = w.tree()->topLevelItem(0);
    QCOMPARE(project->childCount(), 4);
    for (int i = 0; i < project->childCount(); ++i) QCOMPARE(project->child(i)->childCount(), 1);
  }

  // Each row gives the answer to the unsaved question and the save path. A null path cancels the
  // file dialog, and a path under a regular file cannot be written; in those cases and on Cancel,
  // the window stays open.
  void closingAsksAboutUnsavedChanges() {
    struct Row {
      const char* name;
      MainWindow::SaveAnswer answer;
      const char* savePath;  // nullptr: the user cancels the file dialog
      bool closed, written;
    } rows[] = {
        {"cancel", MainWindow::SaveAnswer::Cancel, "x.wcthrm", false, false},
        {"discard", MainWindow::SaveAnswer::Discard, "x.wcthrm", true, false},
        {"save", MainWindow::SaveAnswer::Save, "x.wcthrm", true, true},
        {"save, file dialog cancelled", MainWindow::SaveAnswer::Save, nullptr, false, false},
        {"save, cannot write", MainWindow::SaveAnswer::Save, "blocker.txt/x.wcthrm", false, false},
    };
    WriteAll(File("blocker.txt"), "a file, not a folder");
    for (const Row& r : rows) {
      const QString path = r.savePath ? File(r.savePath) : QString();
      QFile::remove(File("x.wcthrm"));
      TestWindow w(library_);
      w.show();
      Build(w);
      // With unsaved changes, Autosave writes a recovery copy, which then has to be gone after a
      // clean close.
      w.Autosave();
      QVERIFY2(RecoveryExists(), r.name);
      w.saveAnswer = r.answer;
      w.savePath = path;
      QCOMPARE(w.close(), r.closed);
      // The unsaved question is asked exactly once per close, whatever the answer.
      QVERIFY2(w.saveQuestions == 1, r.name);
      QVERIFY2(w.isVisible() == !r.closed, r.name);
      QVERIFY2(QFile::exists(File("x.wcthrm")) == r.written, r.name);
      QVERIFY2(w.isWindowModified() == !r.written, r.name);
      // A clean exit leaves nothing to recover; an open window keeps its copy.
      QVERIFY2(RecoveryExists() == !r.closed, r.name);
      // The written file loads back equal to the window's project.
      if (r.written) QVERIFY(LoadProjectFile(path) == w.CurrentProject());
    }
    // Nothing unsaved: no question.
    TestWindow clean(library_);
    clean.show();
    QVERIFY(clean.close());
    QCOMPARE(clean.saveQuestions, 0);
  }

  void newAndOpenAskFirstAndCancelKeepsTheProject() {
    const QString other = File("other.wcthrm");
    {
      TestWindow w(library_);
      Build(w);
      QVERIFY(w.SaveTo(other));
    }
    TestWindow w(library_);
    Build(w);
    const Project before = w.CurrentProject();
    w.openPath = other;
    w.saveAnswer = MainWindow::SaveAnswer::Cancel;
    // Cancel at the unsaved question keeps the project for 新建, for 打开 and for OpenFile called
    // directly, which gives three questions in all.
    for (const char* action : {"actNewFile", "actOpenFile"}) {
      Trigger(w, action);
      QVERIFY2(w.CurrentProject() == before, action);
      QVERIFY2(w.isWindowModified(), action);
    }
    QVERIFY(!w.OpenFile(other));  // the recent file's way
    QCOMPARE(w.saveQuestions, 3);
    QVERIFY(w.CurrentProject() == before);

    // Discarded: 新建 gives the fresh tree, one project and the bin.
    w.saveAnswer = MainWindow::SaveAnswer::Discard;
    Trigger(w, "actNewFile");
    // Type ids 2 and 1 are the fresh project and the bin; there is no file name, and the title is
    // 未命名.
    QCOMPARE(Shape(w), (QStringList{QStringLiteral("0|新项目|2"), QStringLiteral("0|回收站|1")}));
    QVERIFY(!w.isWindowModified());
    QVERIFY(w.fileName().isEmpty());
    QCOMPARE(w.windowTitle(), Title("未命名"));
  }

  void recentFilesKeepEightAndDropMissingOnes() {
    TestWindow w(library_);
    Build(w);
    QStringList saved;
    // Each save goes to the top of the list, so saved holds the newest file first and the list
    // stops at eight. Saving saved[3] (recent6) again gives recent6, 9, 8, 7, 5, 4, 3, 2, and
    // actRecent1 names the first entry.
    for (int i = 0; i < 10; ++i) {
      const QString path = files_.filePath(QStringLiteral("recent%1.wcthrm").arg(i));
      QVERIFY(w.SaveTo(path));
      saved.prepend(QFileInfo(path).absoluteFilePath());
    }
    QCOMPARE(w.RecentFiles(), saved.mid(0, 8));
    QVERIFY(w.SaveTo(saved[3]));  // again: to the top, once
    QCOMPARE(w.RecentFiles().size(), 8);
    QCOMPARE(w.RecentFiles().first(), saved[3]);
    auto* recent = w.findChild<QAction*>(QStringLiteral("actRecent1"));
    QVERIFY(recent);
    QVERIFY(recent->text().contains(QStringLiteral("recent6.wcthrm")));

    // saved[5] is recent4. Opening it after it was deleted gives one notice naming it, drops it
    // from the list (7 left), and keeps the current file.
    QVERIFY(QFile::remove(saved[5]));
    const QString current = w.fileName();
    QVERIFY(!w.OpenFile(saved[5]));
    QCOMPARE(w.notices.size(), 1);
    QVERIFY(w.notices[0].contains(QFileInfo(saved[5]).fileName()));
    QVERIFY(!w.RecentFiles().contains(saved[5]));
    QCOMPARE(w.RecentFiles().size(), 7);
    QCOMPARE(w.fileName(), current);

    // The menu opens what it names.
    TestWindow other(library_);
    // The new window reads the same settings, so its first recent entry is recent6.
    other.findChild<QAction*>(QStringLiteral("actRecent1"))->trigger();
    QCOMPARE(other.fileName(), saved[3]);
  }

  void badFilesOpenNothingAndSayWhy() {
    const QString good = File("good.wcthrm");
    {
      TestWindow w(library_);
      Build(w);
      QVERIFY(w.SaveTo(good));
    }
    const QByteArray bytes = ReadAll(good);
    QVERIFY(bytes.contains("\"version\": 1"));
    QByteArray newer = bytes;
    // Everything else is the valid saved file; only the version value is raised.
    newer.replace("\"version\": 1", "\"version\": 99");
    struct Row {
      const char* name;
      QByteArray content;
    } rows[] = {
        {"corrupt.wcthrm", QByteArray("{\"format\": ???")},
        {"truncated.wcthrm", bytes.left(bytes.size() / 2)},
        {"empty.wcthrm", QByteArray()},
        {"foreign.wcthrm", QByteArray("PK\x03\x04 an archive, not a project")},
        {"other-json.wcthrm", QByteArray("{\"format\": \"something else\", \"version\": 1}")},
        {"newer.wcthrm", newer},
    };
    TestWindow w(library_);
    SavedThenChanged(w, File("current.wcthrm"));
    const Project before = w.CurrentProject();
    const QStringList shape = Shape(w);
    const QString name = w.fileName();
    // Discard gets past the unsaved question so that each file is really opened; every failure
    // leaves the window's project, tree, name and modified state as they were.
    w.saveAnswer = MainWindow::SaveAnswer::Discard;
    for (const Row& r : rows) {
      const QString path = File(r.name);
      WriteAll(path, r.content);
      w.notices.clear();
      w.openPath = path;
      Trigger(w, "actOpenFile");
      QVERIFY2(w.notices.size() == 1, r.name);
      QVERIFY2(w.notices[0].startsWith(U("无法打开项目文件“") + QDir::toNativeSeparators(path) +
                                       U("”：")),
               qPrintable(w.notices[0]));
      // The prefix and the closing ”： are 11 characters plus the path, so a length above path + 12
      // leaves at least two characters of reason.
      QVERIFY2(w.notices[0].size() > path.size() + 12, r.name);  // and why
      QVERIFY2(w.CurrentProject() == before, r.name);
      QVERIFY2(Shape(w) == shape, r.name);
      QVERIFY2(w.fileName() == name, r.name);
      QVERIFY2(w.isWindowModified(), r.name);
      QVERIFY2(!w.RecentFiles().contains(QFileInfo(path).absoluteFilePath()), r.name);
    }
    // Cleared each row, so this is the last row's notice, the one for newer.wcthrm.
    QVERIFY(w.notices[0].contains(QStringLiteral("newer")));
  }

  // Save As to a path under a regular file fails. The window keeps kept.wcthrm as its name, stays
  // modified, and the old file and the recent list are unchanged.
  void anUnwritableTargetIsReportedAndTheProjectStaysModified() {
    WriteAll(File("plain.txt"), "a file, not a folder");
    const QString target = File("plain.txt") + QStringLiteral("/x.wcthrm");
    TestWindow w(library_);
    w.show();
    Build(w);
    QVERIFY(w.SaveTo(File("kept.wcthrm")));
    TypeIntoCurrent(w, "kxedtCjwd", QStringLiteral("8"));  // the transport item, marked
    QVERIFY(w.isWindowModified());
    const QByteArray kept = ReadAll(File("kept.wcthrm"));
    const Project before = w.CurrentProject();
    const QStringList shape = Shape(w);

    w.savePath = target;
    Trigger(w, "actSaveAs");
    QCOMPARE(w.notices.size(), 1);
    QVERIFY2(w.notices[0].startsWith(U("无法保存项目文件“") + QDir::toNativeSeparators(target)),
             qPrintable(w.notices[0]));
    QVERIFY(w.isWindowModified());
    QVERIFY(AnyNodeModified(w));
    QCOMPARE(Shape(w), shape);
    QVERIFY(w.CurrentProject() == before);
    QCOMPARE(w.fileName(), QFileInfo(File("kept.wcthrm")).absoluteFilePath());
    QCOMPARE(w.windowTitle(), Title("kept.wcthrm"));
    QCOMPARE(ReadAll(File("kept.wcthrm")), kept);  // the old file untouched
    QVERIFY(!w.RecentFiles().contains(target));
  }

  void aCrashLeavesACopyTheNextStartOffers() {
    struct Row {
      const char* name;
      bool saveFirst;  // the project had a file before the crash
      bool answer;
    } rows[] = {
        {"untitled, restored", false, true},
        {"with its file, restored", true, true},
        {"declined", true, false},
    };
    for (const Row& r : rows) {
      RemoveRecovery();
      Project lost;
      QStringList shape;
      QString origin;
      {
        // Made on the heap so it can be destroyed without close, which skips the clean exit that
        // would remove the recovery copy.
        auto* crashed = new TestWindow(library_);
        if (r.saveFirst)
          SavedThenChanged(*crashed, File("before-crash.wcthrm"));
        else
          Build(*crashed);
        origin = crashed->fileName();
        crashed->setAutosaveInterval(10);
        // QTRY_VERIFY2 waits while events run, until the shortened autosave timer has written the
        // copy.
        QTRY_VERIFY2(RecoveryExists(), r.name);  // the timer wrote it
        lost = crashed->CurrentProject();
        shape = Shape(*crashed);
        delete crashed;  // gone without closing, as in a crash
      }
      QVERIFY2(RecoveryExists(), r.name);

      TestWindow next(library_);
      next.answer = r.answer;
      // Start offers the copy through exactly one question. Accepting it restores the project, the
      // file name it had and the modified state; declining removes the copy and gives the fresh
      // tree.
      next.Start({});
      QCOMPARE(next.questions, QStringList{U(texts::kRecoveryQuestion)});
      QVERIFY2(next.notices.isEmpty(), r.name);
      if (r.answer) {
        QVERIFY2(next.CurrentProject() == lost, r.name);
        QVERIFY2(next.isWindowModified(), r.name);
        QVERIFY2(next.fileName() == origin, r.name);
        QVERIFY2(RecoveryExists(), r.name);  // until the project is saved or given up
      } else {
        QVERIFY2(!RecoveryExists(), r.name);
        QCOMPARE(Shape(next),
                 (QStringList{QStringLiteral("0|新项目|2"), QStringLiteral("0|回收站|1")}));
        QVERIFY(!next.isWindowModified());
      }
    }
    // Without a copy there is no question.
    RemoveRecovery();
    TestWindow clean(library_);
    clean.Start({});
    QVERIFY(clean.questions.isEmpty());
  }

  void aBrokenRecoveryFileIsReportedAndRemoved() {
    // Broken JSON and raw bytes. The recovery question is still asked, then one notice names the
    // recovery file, the copy is removed, and a new project is shown unmodified.
    for (const QByteArray& content : {QByteArray("{\"format\""), QByteArray("\0\1\2", 3)}) {
      // Makes the folder, so the write does not depend on an earlier autosave having created it.
      QVERIFY(QDir().mkpath(QFileInfo(RecoveryFilePath()).path()));
      WriteAll(RecoveryFilePath(), content);
      TestWindow w(library_);
      w.Start({});
      QCOMPARE(w.questions.size(), 1);
      QCOMPARE(w.notices.size(), 1);
      QVERIFY2(w.notices[0].contains(QDir::toNativeSeparators(RecoveryFilePath())),
               qPrintable(w.notices[0]));
      QVERIFY(!RecoveryExists());
      QCOMPARE(w.tree()->topLevelItemCount(), 2);  // a new project
      QVERIFY(!w.isWindowModified());
    }
  }

  void autosaveWritesOnlyUnsavedChanges() {
    TestWindow w(library_);
    w.Start({});
    w.Autosave();
    QVERIFY(!RecoveryExists());  // nothing unsaved
    Build(w);
    w.Autosave();
    QVERIFY(RecoveryExists());
    // Starts non-empty, so the check that origin is empty shows that ReadRecovery cleared it for
    // an untitled project.
    QString origin = QStringLiteral("unset");
    QVERIFY(ReadRecovery(&origin) == w.CurrentProject());
    QVERIFY(origin.isEmpty());
    QVERIFY(w.SaveTo(File("autosaved.wcthrm")));
    QVERIFY(!RecoveryExists());  // saved: nothing left to recover
  }

  void theCommandLineProjectOpensAtStart() {
    const QString good = File("start.wcthrm");
    Project saved;
    {
      TestWindow w(library_);
      Build(w);
      QVERIFY(w.SaveTo(good));
      saved = w.CurrentProject();
    }
    TestWindow opened(library_);
    // Start with a path opens that file. A missing or unreadable file gives one notice naming the
    // path and the fresh untitled tree instead.
    opened.Start(good);
    QVERIFY(opened.notices.isEmpty());
    QVERIFY(opened.CurrentProject() == saved);
    QCOMPARE(opened.fileName(), QFileInfo(good).absoluteFilePath());

    struct Row {
      const char* name;
      QString path;
    } rows[] = {{"missing", File("missing.wcthrm")}, {"bad", File("bad-start.wcthrm")}};
    WriteAll(File("bad-start.wcthrm"), "not a project");
    for (const Row& r : rows) {
      TestWindow w(library_);
      w.Start(r.path);
      QVERIFY2(w.notices.size() == 1, r.name);
      QVERIFY2(w.notices[0].contains(QDir::toNativeSeparators(r.path)), qPrintable(w.notices[0]));
      QCOMPARE(Shape(w), (QStringList{QStringLiteral("0|新项目|2"), QStringLiteral("0|回收站|1")}));
      QVERIFY2(w.fileName().isEmpty(), r.name);
      QVERIFY2(!w.isWindowModified(), r.name);
    }
  }
};

QTEST_MAIN(HostFilesTest)
#include "HostFilesTest.moc"
