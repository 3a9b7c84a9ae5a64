// The book document drawn by Qt's text engine: a QTextDocument in the book's look, its pages
// on A4 with the margins of a printed plan and page numbers, and the files of every format.
// Qt Gui only: the dialogs, the library's project books and the command line share it.
#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QString>
#include <memory>
#include <string>

#include "calc/Book.h"

class QPagedPaintDevice;
class QTextDocument;

namespace wcthrm::book {

// The document in the book's look; its title is doc.title.
std::unique_ptr<QTextDocument> MakeTextDocument(const calc::BookDocument& doc);

// A4 upright with the margins of a printed plan: 25 mm on the left for binding, 20 mm elsewhere.
QPageLayout PlanPageLayout();

// Lays text out on the pages of device's page layout and paints every page, with its number at
// the foot, "第 n 页 共 m 页". device must be fresh: nothing painted on it yet. Returns the page
// count.
int PaintPages(QTextDocument& text, QPagedPaintDevice& device);

// The ODT and PDF files' bytes.
QByteArray OdtBytes(const calc::BookDocument& doc);
QByteArray PdfBytes(const calc::BookDocument& doc);
// The bytes of a drawn format (calc::IsDrawnFormat); RangeError for a text format.
QByteArray DrawnBytes(const calc::BookDocument& doc, calc::BookFormat format);

// The file of doc in format, written whole or not at all (the old file then stays): throws
// IoError "cannot write 'path': reason".
void SaveBook(const calc::BookDocument& doc, calc::BookFormat format, const std::string& path);

}  // namespace wcthrm::book
