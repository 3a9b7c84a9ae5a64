/*
 * Turns a calc::BookDocument into ODT or PDF bytes through a QTextDocument, and saves a book of
 * any format to a file. MakeTextDocument builds one Qt paragraph per book block, styling each run
 * from its role's look and its script. OdtBytes hands that document to Qt's ODF writer after
 * protecting leading blanks. PdfBytes paints it onto A4 pages through PaintPages, which adds a
 * centred page-number footer to each page. SaveBook chooses drawn bytes or calc::RenderTextFormat,
 * adds the path to any IoError, and then writes the file atomically.
 */
#include "book/BookFiles.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>

#include "calc/BookRender.h"
#include "support/AtomicFile.h"
#include "support/Errors.h"

namespace wcthrm::book {

namespace {

// %1 is filled with the 1-based page number and %2 with the page count in PaintPages.
constexpr const char* kPageNumber = "第 %1 页 共 %2 页";
constexpr double kFootPoints = 9;    // the page number's size
constexpr double kFootSpaceMm = 10;  // between the text and the foot of the page

QStringList Families(std::span<const char* const> names) {
  QStringList families;
  for (const char* name : names) families << QString::fromUtf8(name);
  return families;
}

// Every run gets the role's size, weight and colour; sub- and superscript runs also switch to the
// kRunFamilies fonts and shift vertically.
QTextCharFormat RunFormat(const calc::RoleLook& look, calc::Script script) {
  QTextCharFormat format;
  format.setFontFamilies(Families(calc::kBookFamilies));
  format.setFontPointSize(look.points);
  format.setFontWeight(look.bold ? QFont::Bold : QFont::Normal);
  format.setForeground(QColor(QRgb(look.rgb)));
  if (script != calc::Script::Normal) {
    format.setFontFamilies(Families(calc::kRunFamilies));
    format.setVerticalAlignment(script == calc::Script::Sub ? QTextCharFormat::AlignSubScript
                                                            : QTextCharFormat::AlignSuperScript);
  }
  return format;
}

QTextBlockFormat BlockFormat(const calc::RoleLook& look) {
  QTextBlockFormat format;
  // Headings stand apart from the book above them; lines follow each other as in the pane.
  if (look.heading) {
    format.setTopMargin(look.points);
    format.setBottomMargin(look.points / 3);
  }
  return format;
}

void AppendBlock(QTextCursor& cursor, const calc::BookBlock& block, bool first) {
  const calc::RoleLook& look = calc::LookOf(block.role);
  const QTextCharFormat normal = RunFormat(look, calc::Script::Normal);
  // A new QTextDocument already holds one empty block, so the first book block formats that block
  // instead of inserting one; otherwise the document would open with an empty paragraph.
  if (first) {
    cursor.setBlockFormat(BlockFormat(look));
    cursor.setBlockCharFormat(normal);
  } else {
    cursor.insertBlock(BlockFormat(look), normal);
  }
  for (const calc::TextRun& run : block.line)
    cursor.insertText(QString::fromStdString(run.text), RunFormat(look, run.script));
}

}  // namespace

std::unique_ptr<QTextDocument> MakeTextDocument(const calc::BookDocument& doc) {
  auto text = std::make_unique<QTextDocument>();
  text->setMetaInformation(QTextDocument::DocumentTitle, QString::fromStdString(doc.title));
  text->setDocumentMargin(0);
  QTextCursor cursor(text.get());
  cursor.beginEditBlock();
  bool first = true;
  for (const calc::BookBlock& block : doc.blocks) {
    AppendBlock(cursor, block, first);
    first = false;
  }
  cursor.endEditBlock();
  return text;
}

QPageLayout PlanPageLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(25, 20, 20, 20),
                     QPageLayout::Millimeter);
}

// The layout is one continuous column cut into body-height slices. With a body 1000 px high, page
// index 1 draws y 1000 to 2000, shifted up to the top of the sheet.
int PaintPages(QTextDocument& text, QPagedPaintDevice& device) {
  const QRect area = device.pageLayout().paintRectPixels(device.logicalDpiX());
  const double pixelsPerMm = device.logicalDpiY() / 25.4;
  const double footSpace = kFootSpaceMm * pixelsPerMm;
  const QSizeF body(area.width(), area.height() - footSpace);

  // The paint device is set before the page size so that layout measures fonts at the device's
  // DPI, and pageCount matches what gets painted.
  text.documentLayout()->setPaintDevice(&device);
  text.setPageSize(body);
  const int pages = text.pageCount();

  QFont foot;
  foot.setFamilies(Families(calc::kBookFamilies));
  foot.setPointSizeF(kFootPoints);

  QPainter painter(&device);
  if (!painter.isActive()) throw IoError("cannot start drawing the pages");
  painter.setRenderHint(QPainter::TextAntialiasing);
  for (int page = 0; page < pages; ++page) {
    // The device starts on its first page, so a new page is opened only before the second and
    // later ones.
    if (page > 0) device.newPage();
    // The translation and clip are undone before the footer, so the footer is drawn in
    // untranslated page coordinates just below the body.
    painter.save();
    const QRectF clip(0, page * body.height(), body.width(), body.height());
    painter.translate(0, -clip.top());
    painter.setClipRect(clip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    context.palette.setColor(QPalette::Text, Qt::black);
    text.documentLayout()->draw(&painter, context);
    painter.restore();

    painter.setFont(foot);
    painter.setPen(Qt::black);
    const QRectF footRect(0, body.height(), body.width(), footSpace);
    painter.drawText(footRect, Qt::AlignHCenter | Qt::AlignBottom,
                     QString::fromUtf8(kPageNumber).arg(page + 1).arg(pages));
  }
  painter.end();
  return pages;
}

QByteArray OdtBytes(const calc::BookDocument& doc) {
  // ODF readers drop blanks at a paragraph's start that are not written as <text:s>, and
  // Qt's writer writes a single one as a plain blank: no-break spaces keep the lines' alignment.
  calc::BookDocument aligned = doc;
  // Only the leading blanks of each block's first run are replaced, one for one: "  a" becomes two
  // U+00A0 followed by "a". Empty blocks are skipped.
  for (calc::BookBlock& block : aligned.blocks) {
    if (block.line.empty()) continue;
    std::string& first = block.line.front().text;
    size_t blanks = 0;
    while (blanks < first.size() && first[blanks] == ' ') ++blanks;
    std::string kept;
    for (size_t i = 0; i < blanks; ++i) kept += "\u00A0";
    first.replace(0, blanks, kept);
  }
  const std::unique_ptr<QTextDocument> text = MakeTextDocument(aligned);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QTextDocumentWriter writer(&buffer, "odf");
  if (!writer.write(text.get())) throw IoError("the ODT writer failed");
  buffer.close();
  return bytes;
}

QByteArray PdfBytes(const calc::BookDocument& doc) {
  const std::unique_ptr<QTextDocument> text = MakeTextDocument(doc);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    // The inner scope ends the writer's life before the buffer is closed and the bytes are
    // returned.
    QPdfWriter pdf(&buffer);
    pdf.setTitle(QString::fromStdString(doc.title));
    pdf.setCreator(QStringLiteral("wcthrm"));
    pdf.setPageLayout(PlanPageLayout());
    PaintPages(*text, pdf);
  }
  buffer.close();
  return bytes;
}

QByteArray DrawnBytes(const calc::BookDocument& doc, calc::BookFormat format) {
  // Only the drawn formats are accepted here; text formats go through calc::RenderTextFormat in
  // SaveBook.
  if (!calc::IsDrawnFormat(format)) throw RangeError("only ODT and PDF books are drawn");
  return format == calc::BookFormat::Odt ? OdtBytes(doc) : PdfBytes(doc);
}

void SaveBook(const calc::BookDocument& doc, calc::BookFormat format, const std::string& path) {
  std::string data;
  try {
    // Only an IoError is rethrown with the path added; other exceptions pass through unchanged.
    // Errors from WriteFileAtomically are outside this try and are not rewrapped.
    data = calc::IsDrawnFormat(format) ? DrawnBytes(doc, format).toStdString()
                                       : calc::RenderTextFormat(doc, format);
  } catch (const IoError& e) {
    throw IoError("cannot write '" + path + "': " + e.what());
  }
  WriteFileAtomically(path, data);
}

}  // namespace wcthrm::book
