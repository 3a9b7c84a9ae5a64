// The files of a book keep every sub- and superscript run: ODT read back from its XML, HTML
// through Qt's own HTML reader, PDF through pdftotext; failed writes keep the old file.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QXmlStreamReader>
#include <QtTest>
#include <map>

#include "book/BookFiles.h"
#include "calc/BookRender.h"
#include "calc/ItemBooks.h"
#include "model/ItemKinds.h"
#include "model/KxItem.h"
#include "support/Errors.h"
#include "support/Gbk.h"
#include "support/IniFile.h"

using namespace wcthrm;
using namespace wcthrm::calc;

namespace {

// The book of every tab of the sample item of each kind, under one section.
BookDocument SampleBook() {
  BookDocument doc;
  doc.title = "示例计算书";
  AppendSection(doc, "冬期施工计算示例");
  for (const ItemKindInfo& info : ItemKinds()) {
    std::unique_ptr<TKxItem> item = info.make();
    item->LoadDefaultsFrom(IniFile(std::string(WCTHRM_SAMPLES) + "/" + info.name + ".ini"));
    item->Caption = ToGbk(info.caption);
    AppendNodeBook(doc, *item);
  }
  return doc;
}

// A line read back from a file: runs of one script merged, empty ones dropped.
void AddRun(RichLine& line, const QString& text, Script script) {
  if (text.isEmpty()) return;
  if (!line.empty() && line.back().script == script) {
    line.back().text += text.toStdString();
  } else {
    line.push_back({text.toStdString(), script});
  }
}

// Lines as "[script]text" runs, one per line, so a failure shows where they differ.
QString Dump(const std::vector<RichLine>& lines) {
  std::string out;
  for (const RichLine& l : lines) {
    for (const TextRun& r : l) out += "[" + std::to_string(int(r.script)) + "]" + r.text;
    out += "\n";
  }
  return QString::fromStdString(out);
}

std::vector<RichLine> Lines(const BookDocument& doc) {
  std::vector<RichLine> lines;
  for (const BookBlock& b : doc.blocks) lines.push_back(b.line);
  return lines;
}

// The paragraphs of an ODT file's content.xml with their runs' positions, from the automatic
// styles' text-position ("sub …", "super …").
std::vector<RichLine> OdtLines(const QByteArray& odt, const QString& dir) {
  const QString path = dir + "/book.odt";
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(odt) != odt.size()) return {};
  file.close();
  QProcess unzip;
  unzip.start("unzip", {"-p", path, "content.xml"});
  if (!unzip.waitForFinished(30000)) return {};
  QXmlStreamReader xml(unzip.readAllStandardOutput());
  std::map<QString, Script> styles;
  QString styleName;
  std::vector<RichLine> lines;
  std::vector<Script> open;  // the script of each open paragraph or span
  bool pending = false;      // collapsed white space that counts only if text follows
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      const auto attrs = xml.attributes();
      if (xml.qualifiedName() == u"style:style") styleName = attrs.value("style:name").toString();
      if (xml.qualifiedName() == u"style:text-properties") {
        const QString position = attrs.value("style:text-position").toString();
        if (position.startsWith("sub")) styles[styleName] = Script::Sub;
        if (position.startsWith("super")) styles[styleName] = Script::Super;
      }
      if (xml.qualifiedName() == u"text:p" || xml.qualifiedName() == u"text:h") {
        pending = false;
        lines.emplace_back();
        open.push_back(Script::Normal);
      } else if (xml.qualifiedName() == u"text:span") {
        const QString style = attrs.value("text:style-name").toString();
        open.push_back(styles.count(style) ? styles[style] : open.back());
      } else if (xml.qualifiedName() == u"text:s" && !open.empty()) {
        if (pending) AddRun(lines.back(), " ", open.back());
        pending = false;
        const int n = attrs.hasAttribute("text:c") ? attrs.value("text:c").toInt() : 1;
        AddRun(lines.back(), QString(n, u' '), open.back());
      }
    } else if (xml.isEndElement()) {
      if (xml.qualifiedName() == u"text:p" || xml.qualifiedName() == u"text:h" ||
          xml.qualifiedName() == u"text:span")
        open.pop_back();
    } else if (xml.isCharacters() && !open.empty()) {
      // ODF collapses white space in text to one blank and ignores it at a paragraph's start
      // and end; blanks that count are <text:s>.
      QString text = xml.text().toString();
      text.replace(QRegularExpression("[ \\t\\r\\n]+"), " ");
      if (text.startsWith(u' ')) {
        pending = pending || !lines.back().empty();
        text.remove(0, 1);
      }
      if (text.isEmpty()) continue;
      if (pending) AddRun(lines.back(), " ", open.back());
      pending = text.endsWith(u' ');
      if (pending) text.chop(1);
      AddRun(lines.back(), text.replace(QChar(0xA0), u' '), open.back());
    }
  }
  if (xml.hasError()) qWarning() << xml.errorString();
  return lines;
}

std::vector<RichLine> TextDocumentLines(const QTextDocument& text) {
  std::vector<RichLine> lines;
  for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
    lines.emplace_back();
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      const auto align = f.charFormat().verticalAlignment();
      AddRun(lines.back(), f.text(),
             align == QTextCharFormat::AlignSubScript     ? Script::Sub
             : align == QTextCharFormat::AlignSuperScript ? Script::Super
                                                          : Script::Normal);
    }
  }
  return lines;
}

QString Squeezed(QString text) { return text.remove(QRegularExpression("\\s")); }

}  // namespace

class BookFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void odtKeepsEveryRun() {
    const BookDocument doc = SampleBook();
    QTemporaryDir dir;
    const std::vector<RichLine> read = OdtLines(book::OdtBytes(doc), dir.path());
    QCOMPARE(Dump(read), Dump(Lines(doc)));
  }

  void htmlKeepsEveryRun() {
    const BookDocument doc = SampleBook();
    QTextDocument read;
    read.setHtml(QString::fromStdString(RenderHtml(doc)));
    const std::vector<RichLine> lines = TextDocumentLines(read);
    QCOMPARE(Dump(lines), Dump(Lines(doc)));
    QCOMPARE(read.metaInformation(QTextDocument::DocumentTitle), QStringLiteral("示例计算书"));
  }

  void pdfHoldsEveryLineAndPageNumbers() {
    const BookDocument doc = SampleBook();
    QTemporaryDir dir;
    const QString path = dir.path() + "/book.pdf";
    book::SaveBook(doc, BookFormat::Pdf, path.toStdString());
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-enc", "UTF-8", path, "-"});
    QVERIFY2(pdftotext.waitForFinished(60000), "pdftotext missing: run scripts/bootstrap.sh");
    QCOMPARE(pdftotext.exitCode(), 0);
    const QString text = Squeezed(QString::fromUtf8(pdftotext.readAllStandardOutput()));
    // Sub- and superscripts sit on lines of their own height, so compare without white space.
    for (const BookBlock& b : doc.blocks) {
      const QString line = Squeezed(QString::fromStdString(PlainText(b.line)));
      QVERIFY2(text.contains(line), qPrintable(line));
    }
    QVERIFY(text.contains(QStringLiteral("第1页共")));
    QVERIFY(QFile(path).size() > 0);
  }

  void failedWritesKeepTheOldFile() {
    QTemporaryDir dir;
    const QString path = dir.path() + "/book.html";
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    for (BookFormat format : {BookFormat::Html, BookFormat::Pdf, BookFormat::Odt}) {
      try {
        book::SaveBook(SampleBook(), format, path.toStdString());
        QFAIL("a read-only file was replaced");
      } catch (const IoError& e) {
        QVERIFY(QString::fromUtf8(e.what()).startsWith("cannot write '" + path + "': "));
      }
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
  }
};

QTEST_MAIN(BookFilesTest)
#include "BookFilesTest.moc"
