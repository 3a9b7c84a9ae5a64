// The host's "导出项目计算书…" against the built library: the sample project's book exactly as
// the command line writes it, the file dialog's choices, cancelling, targets that cannot be
// written, and a library that cannot make the book.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QProgressDialog>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include "HostLibrary.h"
#include "HostTestSupport.h"
#include "HostTexts.h"
#include "MainWindow.h"
#include "MainWindowParts.h"

using namespace wcthrm::host;
using namespace wcthrm::host::test;

namespace {

// Object name of the export action, used by Trigger and findChild.
const char* const kExport = "actExportProjectBook";

// A file that cannot be opened reads as empty bytes, so a missing file compares unequal to any
// real book.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncates an existing file. A failed check here returns from this helper only, not from the
// calling test.
void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(f.write(bytes), bytes.size());
}

// What wcthrm-calc writes for the project in format.
QByteArray CommandLineBook(const QString& project, const char* format, const QString& out) {
  // Runs the built wcthrm-calc on the project and waits up to 60000 ms. On a timeout or a non-zero
  // exit it logs the program's stderr and returns a marker string that no real book equals, so the
  // comparison that follows fails.
  QProcess calc;
  calc.start(QStringLiteral(WCTHRM_CALC),
             {QStringLiteral("book"), project, QStringLiteral("--format"),
              QString::fromLatin1(format), QStringLiteral("-o"), out});
  if (!calc.waitForFinished(60000) || calc.exitCode() != 0) {
    qWarning() << "wcthrm-calc:" << calc.readAllStandardError();
    return "<wcthrm-calc failed>";
  }
  return ReadAll(out);
}

}  // namespace

// host_, settings_ and files_ are temporary folders made once per run. files_ holds every book and
// target, and init empties it before each case.
class HostBookTest : public QObject {
  Q_OBJECT
  QTemporaryDir host_, settings_, files_;
  HostLibrary library_;
  const QString sample_ = QStringLiteral(WCTHRM_SAMPLE_PROJECT);

  QString File(const QString& name) const { return files_.filePath(name); }

  // The library's fault injection; nullptr turns it off.
  void Inject(const char* entry) {
    using InjectFn = void(KX_CALL*)(const char*);
    // Looks up the library's test entry by name from the library file; the test fails if the entry
    // is not found.
    auto inject = reinterpret_cast<InjectFn>(
        QLibrary(library_.libraryPath()).resolve("wcthrmTestInjectFault"));
    QVERIFY(inject);
    inject(entry);
  }

  // Nothing but the files named is in the folder: no temporary file was left behind.
  void OnlyFiles(const QStringList& names) {
    // Lists regular files only, sorted by name, so any leftover temporary file of an export makes
    // the lists differ.
    QCOMPARE(QDir(files_.path()).entryList(QDir::Files, QDir::Name), names);
  }

 private slots:
  void initTestCase() {
    QVERIFY(host_.isValid() && settings_.isValid() && files_.isValid());
    StartHostTest("HostBookTest", settings_.path(), host_.path(), library_);
  }

  // Restores owner read and write permissions before removing each file, so a file left read-only
  // by an earlier case can still be deleted.
  void init() {
    for (const QString& name : QDir(files_.path()).entryList(QDir::Files)) {
      QFile::setPermissions(File(name), QFile::ReadOwner | QFile::WriteOwner);
      QVERIFY(QFile::remove(File(name)));
    }
  }

  // Rows cover these cases: a name without an extension takes it from the chosen filter; a known
  // extension wins over the filter, even in capitals; an unknown extension is kept and the
  // filter's is appended; and odt. Text and html are compared with the command line's output, and
  // pdf and odt only by how they begin.
  void theSampleIsWrittenAsTheCommandLineWritesIt() {
    struct Row {
      const char* name;
      const char* answer;   // the name typed into the file dialog
      const char* filter;   // the filter chosen there
      const char* written;  // the file written
      const char* format;   // wcthrm-calc's name of its format; nullptr: drawn, compared by kind
      QByteArray start;     // how a drawn file begins
    } rows[] = {
        {"text, extension from the filter", "book", texts::kBookFilterText, "book.txt", "text", {}},
        {"html, its extension wins", "book.htm", texts::kBookFilterPdf, "book.htm", "html", {}},
        {"html, in capitals", "BOOK.HTML", texts::kBookFilterText, "BOOK.HTML", "html", {}},
        {"pdf, an unknown extension kept", "book.2024", texts::kBookFilterPdf, "book.2024.pdf",
         nullptr, "%PDF-"},
        {"odt", "book.odt", texts::kBookFilterOdt, "book.odt", nullptr, "PK\x03\x04"},
    };
    for (const Row& r : rows) {
      // Emptied for each row, so OnlyFiles sees only the file this row wrote.
      init();
      TestWindow w(library_);
      QVERIFY(w.OpenFile(sample_));
      w.bookPath = File(QString::fromUtf8(r.answer));
      w.bookFilter = U(r.filter);
      Trigger(w, kExport);
      QVERIFY2(w.notices.isEmpty(), qPrintable(w.notices.join(u'\n')));
      QVERIFY2(w.errorLog()->topLevelItemCount() == 0, r.name);
      const QString written = File(QString::fromUtf8(r.written));
      QVERIFY2(QFileInfo(written).isFile(), r.name);
      OnlyFiles({QString::fromUtf8(r.written)});
      QCOMPARE(w.statusBar()->currentMessage(),
               U(texts::kBookExported).arg(QDir::toNativeSeparators(written)));
      if (r.format) {
        // Runs after OnlyFiles, because this writes the file "cli" into the same folder; the next
        // row's init removes it.
        const QByteArray expected = CommandLineBook(sample_, r.format, File(QStringLiteral("cli")));
        // The caption check also catches the failure marker returned by CommandLineBook.
        QVERIFY2(expected.contains("冬期施工计算示例"),
                 expected.constData());  // the project's caption
        QVERIFY2(ReadAll(written) == expected, r.name);
      } else {
        QVERIFY2(ReadAll(written).startsWith(r.start), r.name);
      }
      QVERIFY2(!w.isWindowModified(), r.name);  // exporting changes nothing of the project
    }
  }

  void theDialogOffersTheFormatsAndANameBesideTheProject() {
    TestWindow w(library_);
    QVERIFY(w.OpenFile(sample_));
    // bookPath is still empty, so the dialog is answered as cancelled, and only what it offered is
    // checked.
    Trigger(w, kExport);  // cancelled: bookPath is empty
    QCOMPARE(w.bookPathQuestions, 1);
    QCOMPARE(w.offeredBookPath,
             QFileInfo(sample_).absoluteDir().filePath(QStringLiteral("winter-construction.pdf")));
    QCOMPARE(w.offeredBookFilters,
             (QStringList{U(texts::kBookFilterPdf), U(texts::kBookFilterOdt),
                          U(texts::kBookFilterHtml), U(texts::kBookFilterText)}));
    QCOMPARE(w.offeredBookFilter, U(texts::kBookFilterPdf));

    // An untitled project is named after its title, without the characters a name cannot hold.
    TestWindow untitled(library_);
    // Start({}) gives an untitled project. The caption is set on the node in GBK, and the slash is
    // replaced by an underscore in the offered name.
    untitled.Start({});
    untitled.NodeOf(untitled.tree()->topLevelItem(0))
        ->SetCaption(ToGbk(U("东区/一期")).constData());
    Trigger(untitled, kExport);
    QCOMPARE(QFileInfo(untitled.offeredBookPath).fileName(), U("东区_一期.pdf"));
  }

  void theActionIsOnTheFileMenuAndNeedsAProject() {
    TestWindow w(library_);
    w.Start({});
    auto* action = w.findChild<QAction*>(QString::fromLatin1(kExport));
    QVERIFY(action);
    QCOMPARE(action->text(), U(texts::kExportBook));
    // The action is in the first menu of the menu bar and on the main toolbar.
    QVERIFY(w.menuBar()->actions().first()->menu()->actions().contains(action));
    QVERIFY(w.findChild<QToolBar*>(QStringLiteral("mainToolBar"))->actions().contains(action));
    QVERIFY(action->isEnabled());

    w.tree()->setCurrentItem(w.tree()->topLevelItem(0));
    // With its only project in the bin the action is disabled, and triggering it asks for no file;
    // restoring the project enables it again.
    Trigger(w, "actDelete");  // the only project, into the bin
    QVERIFY(!action->isEnabled());
    Trigger(w, kExport);
    QCOMPARE(w.bookPathQuestions, 0);
    w.tree()->setCurrentItem(w.recycleBin()->child(0));
    Trigger(w, "actRestore");
    QVERIFY(action->isEnabled());
  }

  void nothingIsWrittenWhenTheUserCancels() {
    const QString target = File(QStringLiteral("book.txt"));
    // Two ways to cancel: with bookPath empty the file dialog is cancelled, and with inProgress
    // the progress dialog is cancelled. In both cases the old file keeps its bytes and no other
    // file is left.
    for (const bool inProgress : {false, true}) {
      init();
      WriteAll(target, "the old book");
      TestWindow w(library_);
      w.show();
      QVERIFY(w.OpenFile(sample_));
      bool cancelled = false;
      QTimer poll;
      poll.setInterval(0);
      if (inProgress) {
        w.bookPath = target;
        // A delay of 0 makes the progress dialog appear at once. The 0 ms timer then fires inside
        // the export's event processing and cancels the dialog once, guarded by cancelled.
        w.setBookProgressDelay(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
          auto* progress = w.findChild<QProgressDialog*>(QStringLiteral("bookProgress"));
          if (!progress || !progress->isVisible() || cancelled) return;
          QCOMPARE(progress->labelText(), U(texts::kBookProgress));
          progress->cancel();
          cancelled = true;
        });
        poll.start();
      }
      Trigger(w, kExport);
      QCOMPARE(cancelled, inProgress);
      QCOMPARE(ReadAll(target), QByteArray("the old book"));
      OnlyFiles({QStringLiteral("book.txt")});
      QVERIFY(w.notices.isEmpty());
      QVERIFY(w.statusBar()->currentMessage().isEmpty());
    }
  }

  // Two targets that cannot be written: an existing file made read-only, and a path under a
  // regular file. Each gives one notice, no status message, and leaves the old file and no
  // temporary file behind.
  void aTargetThatCannotBeWrittenIsReportedAndTheOldFileKept() {
    WriteAll(File(QStringLiteral("kept.txt")), "the old book");
    QVERIFY(QFile::setPermissions(File(QStringLiteral("kept.txt")), QFile::ReadOwner));
    WriteAll(File(QStringLiteral("blocker")), "a file, not a folder");
    for (const QString& target :
         {File(QStringLiteral("kept.txt")), File(QStringLiteral("blocker/book.html"))}) {
      TestWindow w(library_);
      QVERIFY(w.OpenFile(sample_));
      w.bookPath = target;
      Trigger(w, kExport);
      QCOMPARE(w.notices.size(), 1);
      // The notice's text up to its first %, that is the fixed wording before the path.
      const QString head = U(texts::kCannotExportBook).section(u'%', 0, 0);
      QVERIFY2(
          w.notices[0].startsWith(head + QDir::toNativeSeparators(target) + U("”：cannot write '")),
          qPrintable(w.notices[0]));
      QVERIFY(w.statusBar()->currentMessage().isEmpty());
    }
    QCOMPARE(ReadAll(File(QStringLiteral("kept.txt"))), QByteArray("the old book"));
    OnlyFiles({QStringLiteral("blocker"), QStringLiteral("kept.txt")});
  }

  // Makes one library call fail per row. A failing QueryInterface stops the export before any file
  // is asked for (0 questions); AddNode and SaveBook fail after the file was chosen. Each row
  // shows one notice, writes no file, and names the failed entry in the first error-log item.
  void aLibraryThatCannotMakeTheBookSaysSoAndWritesNothing() {
    struct Row {
      const char* entry;   // the library call that fails
      const char* notice;  // what the user is told
      int fileQuestions;   // whether the file was asked for
    } rows[] = {
        {"IKxPrjMgr::QueryInterface", texts::kNoBookMaker, 0},
        {"IKxBookMaker::AddNode", texts::kBookFailed, 1},
        {"IKxBookMaker::SaveBook", texts::kBookFailed, 1},
    };
    for (const Row& r : rows) {
      init();
      TestWindow w(library_);
      QVERIFY(w.OpenFile(sample_));
      w.bookPath = File(QStringLiteral("book.pdf"));
      Inject(r.entry);
      Trigger(w, kExport);
      // Turned off right after the export and before any check, because a failed check would
      // return from the slot with injection still on.
      Inject(nullptr);
      QCOMPARE(w.notices, QStringList{U(r.notice)});
      QVERIFY2(w.bookPathQuestions == r.fileQuestions, r.entry);
      QVERIFY2(w.errorLog()->topLevelItemCount() >= 1, r.entry);  // the library's report
      QVERIFY2(w.errorLog()->topLevelItem(0)->text(1).contains(QString::fromLatin1(r.entry)),
               r.entry);
      OnlyFiles({});
    }
  }
};

QTEST_MAIN(HostBookTest)
#include "HostBookTest.moc"
