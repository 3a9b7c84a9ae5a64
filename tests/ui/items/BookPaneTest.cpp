// The output pane's menu on a real dialog: copy to the clipboard, export and print the book
// the pane shows, exactly as the book document of the command line reads.
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include "DialogTestSupport.h"
#include "calc/BookRender.h"
#include "ui/BookPane.h"
#include "ui/UntKxEditForm.h"
#include "ui/items/U_TongTransitIrrigate.h"

using namespace wcthrm;
using namespace wcthrm::ui;
using namespace wcthrm::ui::test;

namespace {

using Fixture = DialogFixture<Tfrm_TongTransitIrrigate, TTongTransitIrrigate>;

// The dialog's pane after "计算" on its first tab, and the book document that tab gives.
calc::BookDocument CalculateFirstTab(Fixture& f) {
  QTest::mouseClick(f.Find<QPushButton>("btnCalculate"), Qt::LeftButton);
  QCoreApplication::processEvents();
  // CliBook computes tab 0 of the same item as the command line would; the pane must show exactly
  // the document built from those lines under the tab's title.
  const std::vector<std::string> lines = CliBook(f.item, "TongTransitIrrigate", 0);
  return calc::TabBookDocument("砼运输和浇灌成型温度计算 - 砼拌和物经运输到浇筑时温度计算", lines);
}

// A file that cannot be opened reads as empty, so a missing export fails the byte comparisons
// instead of crashing.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class BookPaneTest : public QObject {
  Q_OBJECT

 private slots:
  void actionsFollowTheShownBook() {
    Fixture f;
    QVERIFY(f.ok);
    QAction* copy = f.Find<QAction>("actCopyBook");
    QAction* exportBook = f.Find<QAction>("actExportBook");
    QAction* print = f.Find<QAction>("actPrintBook");
    QVERIFY(copy && exportBook && print);
    QCOMPARE(copy->text(), QStringLiteral("复制"));
    QCOMPARE(exportBook->text(), QStringLiteral("导出计算书…"));
    QCOMPARE(print->text(), QStringLiteral("打印…"));
    // Before any calculation the pane shows no book, so UpdateActions disables all three actions.
    f.dialog.bookMenu->UpdateActions();
    QVERIFY(!copy->isEnabled() && !exportBook->isEnabled() && !print->isEnabled());

    const calc::BookDocument expected = CalculateFirstTab(f);
    QVERIFY(f.dialog.ShownBook() == expected);
    f.dialog.bookMenu->UpdateActions();
    QVERIFY(copy->isEnabled() && exportBook->isEnabled() && print->isEnabled());
    // The other tab has no book yet; back on the first, its stored book is the one shown.
    f.ClickTab(1);
    QVERIFY(!f.dialog.ShownBook());
    f.ClickTab(0);
    QVERIFY(f.dialog.ShownBook() == expected);
  }

  void copyPutsRichAndPlainTextOnTheClipboard() {
    Fixture f;
    QVERIFY(f.ok);
    const calc::BookDocument expected = CalculateFirstTab(f);
    QGuiApplication::clipboard()->clear();
    f.Find<QAction>("actCopyBook")->trigger();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data && data->hasHtml() && data->hasText());
    QCOMPARE(data->text(), QString::fromStdString(calc::RenderText(expected)));
    QCOMPARE(data->html(), QString::fromStdString(calc::RenderHtml(expected)));
    // The example's book contains a subscript 2, which must reach the HTML flavour as markup.
    QVERIFY(data->html().contains(QStringLiteral(">2</sub>")));

    // A selection is copied alone.
    QTextCursor cursor = f.dialog.rxrePutout->textCursor();
    // A cursor anchored at 0 and moved to 2 selects the first two characters, so copying yields
    // "砼拌" instead of the whole book.
    cursor.setPosition(0);
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    f.dialog.rxrePutout->setTextCursor(cursor);
    f.Find<QAction>("actCopyBook")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("砼拌"));
  }

  void exportWritesTheChosenFormat_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("written");
    // The answer's own extension decides the format over the filter. Without one, the chosen
    // filter's first extension is added. With neither, PDF is used. ".ODT" is recognised
    // regardless of case and keeps its case.
    QTest::newRow("extension decides") << "book.html" << "PDF 文件 (*.pdf)" << "book.html";
    QTest::newRow("filter adds html") << "book" << "HTML 网页 (*.html *.htm)" << "book.html";
    QTest::newRow("filter adds txt") << "book" << "文本文件 (*.txt)" << "book.txt";
    QTest::newRow("odt") << "book.ODT" << "" << "book.ODT";
    QTest::newRow("pdf by default") << "book" << "" << "book.pdf";
  }
  void exportWritesTheChosenFormat() {
    QFETCH(QString, answer);
    QFETCH(QString, filter);
    QFETCH(QString, written);
    Fixture f;
    QVERIFY(f.ok);
    const calc::BookDocument expected = CalculateFirstTab(f);
    const QString dir = f.folder.path() + u'/';
    // The recording service answers the save question with this path and reports this filter as
    // the one chosen.
    f.messages.savePaths.push_back(dir + answer);
    f.messages.saveFilter = filter;
    f.Find<QAction>("actExportBook")->trigger();
    QCOMPARE(f.messages.saveStarts.size(), 1);
    // The offered name is the tab title with a .pdf extension.
    QVERIFY(f.messages.saveStarts[0].endsWith(
        QStringLiteral("砼运输和浇灌成型温度计算 - 砼拌和物经运输到浇筑时温度计算.pdf")));
    // A successful export shows no message.
    QCOMPARE(f.messages.Texts(), QStringList());
    const QByteArray bytes = ReadFile(dir + written);
    if (written.endsWith(".html")) QCOMPARE(bytes.toStdString(), calc::RenderHtml(expected));
    if (written.endsWith(".txt")) QCOMPARE(bytes.toStdString(), calc::RenderText(expected));
    // An ODT file is a zip archive, so it starts with "PK". A PDF starts with "%PDF".
    if (written.endsWith(".ODT")) QVERIFY(bytes.startsWith("PK"));
    if (written.endsWith(".pdf")) QVERIFY(bytes.startsWith("%PDF"));
  }

  void exportThatFailsSaysWhyAndKeepsTheOldFile() {
    Fixture f;
    QVERIFY(f.ok);
    CalculateFirstTab(f);
    const QString path = f.folder.path() + "/kept.html";
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // A read-only file makes the export fail. Write permission is restored at once, before any
    // check can end the test early.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    f.messages.savePaths.push_back(path);
    f.Find<QAction>("actExportBook")->trigger();
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(f.messages.Texts(),
             QStringList{"无法导出计算书：cannot write '" + path + "': the file is read-only"});
    // The failed export left the old content untouched.
    QCOMPARE(ReadFile(path), QByteArray("old"));

    // Cancelling the question writes nothing and says nothing.
    f.Find<QAction>("actExportBook")->trigger();
    // No second save path is queued, so the question is cancelled and the message count stays at
    // one.
    QCOMPARE(f.messages.Texts().size(), 1);
  }

  void printDrawsTheBooksPages() {
    Fixture f;
    QVERIFY(f.ok);
    const calc::BookDocument expected = CalculateFirstTab(f);
    // Printing goes to this PDF file through the recording service, which counts the previews
    // shown.
    f.messages.printTo = f.folder.path() + "/printed.pdf";
    f.Find<QAction>("actPrintBook")->trigger();
    QCOMPARE(f.messages.previews, 1);
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-enc", "UTF-8", f.messages.printTo, "-"});
    QVERIFY2(pdftotext.waitForFinished(60000), "pdftotext missing: run scripts/bootstrap.sh");
    const QString text =
        QString::fromUtf8(pdftotext.readAllStandardOutput()).remove(QRegularExpression("\\s"));
    for (const calc::BookBlock& b : expected.blocks) {
      const QString line =
          QString::fromStdString(calc::PlainText(b.line)).remove(QRegularExpression("\\s"));
      QVERIFY2(text.contains(line), qPrintable(line));
    }
    // The page footer reads page 1 of 1, so the example's book fits on a single page.
    QVERIFY(text.contains(QStringLiteral("第1页共1页")));
  }
};

QTEST_MAIN(BookPaneTest)
#include "BookPaneTest.moc"
