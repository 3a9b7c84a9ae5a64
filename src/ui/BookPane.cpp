/*
 * Builds the output pane's context menu and runs its three actions on whatever document the book
 * callback returns at that moment, each handler wrapped by Guarded. The actions are enabled only
 * while the callback yields a book, and this is rechecked each time the menu opens. Copy puts
 * either the pane's selection or the whole book on the clipboard as HTML and plain text. Export
 * asks for a file and turns the answer into a path and format through TargetOf. Print paints the
 * book into a preview.
 */
#include "ui/BookPane.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTextEdit>

#include "book/BookFiles.h"
#include "calc/BookRender.h"
#include "support/Errors.h"
#include "ui/Guarded.h"
#include "ui/MessageService.h"
#include "ui/u_pubfun.h"

namespace wcthrm::ui {

namespace {

constexpr const char* kExportCaption = "导出计算书";
constexpr const char* kCannotExport = "无法导出计算书：%1";

QAction* MakeAction(const char* caption, const char* name, QObject* parent) {
  auto* action = new QAction(QString::fromUtf8(caption), parent);
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

// A name fit for a file: characters that folders cannot hold become "_".
QString FileNameOf(const QString& title) {
  // Replaces the characters Windows forbids in file names and every control character; an empty
  // title gets a fixed default name.
  QString name = title;
  static const QString kBad = QStringLiteral("\\/:*?\"<>|");
  for (QChar& c : name)
    if (kBad.contains(c) || c.unicode() < 32) c = u'_';
  return name.isEmpty() ? QStringLiteral("计算书") : name;
}

}  // namespace

// Example: "a.txt" stays text whatever the filter, and "report" with the HTML filter becomes
// "report.html". A filter matching no entry falls back to the first, PDF.
BookTarget TargetOf(const QString& chosen, const QString& filter) {
  calc::BookFormat format{};
  if (calc::BookFormatOfPath(chosen.toStdString(), format)) return {chosen, format};
  const BookFileType* type = &kBookFileTypes[0];
  for (const BookFileType& t : kBookFileTypes)
    if (filter == QString::fromUtf8(t.filter)) type = &t;
  const QString path = chosen + QString::fromLatin1(type->extension);
  calc::BookFormatOfPath(path.toStdString(), format);
  return {path, format};
}

// This object is a child of pane, and the menu and actions are parented to pane too, so all of
// them go with the pane.
BookPaneMenu::BookPaneMenu(QTextEdit* pane, std::function<std::optional<calc::BookDocument>()> book)
    : QObject(pane), pane_(pane), book_(std::move(book)) {
  setObjectName(QStringLiteral("BookPaneMenu"));
  pmPutout = new QMenu(pane);
  pmPutout->setObjectName(QStringLiteral("pmPutout"));
  actCopyBook = MakeAction("复制", "actCopyBook", pane);
  actExportBook = MakeAction("导出计算书…", "actExportBook", pane);
  actPrintBook = MakeAction("打印…", "actPrintBook", pane);
  pmPutout->addAction(actCopyBook);
  pmPutout->addSeparator();
  pmPutout->addAction(actExportBook);
  pmPutout->addAction(actPrintBook);

  connect(actCopyBook, &QAction::triggered, this, Guarded([this] { CopyBook(); }));
  connect(actExportBook, &QAction::triggered, this, Guarded([this] { ExportBook(); }));
  connect(actPrintBook, &QAction::triggered, this, Guarded([this] { PrintBook(); }));
  pane->setContextMenuPolicy(Qt::CustomContextMenu);
  // The position arrives in viewport coordinates, as a scroll area reports them, so it is mapped
  // from the viewport. UpdateActions runs first so the menu reflects the book shown now.
  connect(pane, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    RunGuarded([&] {
      UpdateActions();
      pmPutout->popup(pane_->viewport()->mapToGlobal(at));
    });
  });
  UpdateActions();
}

void BookPaneMenu::UpdateActions() {
  const bool hasBook = book_().has_value();
  actCopyBook->setEnabled(hasBook);
  actExportBook->setEnabled(hasBook);
  actPrintBook->setEnabled(hasBook);
}

void BookPaneMenu::CopyBook() {
  // A selection is copied as the pane holds it; otherwise the whole book.
  if (pane_->textCursor().hasSelection()) {
    pane_->copy();
    return;
  }
  const std::optional<calc::BookDocument> book = book_();
  if (!book) return;
  // The clipboard takes ownership of the QMimeData, so it is not deleted here.
  auto* data = new QMimeData;
  data->setHtml(QString::fromStdString(calc::RenderHtml(*book)));
  data->setText(QString::fromStdString(calc::RenderText(*book)));
  QGuiApplication::clipboard()->setMimeData(data);
}

void BookPaneMenu::ExportBook() {
  const std::optional<calc::BookDocument> book = book_();
  if (!book) return;
  // The dialog opens in the Documents folder on a .pdf name built from the title, with the first
  // filter selected. filter is passed by address so the chosen filter reaches TargetOf.
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QString start =
      QDir(folder).filePath(FileNameOf(QString::fromStdString(book->title)) + QStringLiteral(".pdf"));
  QStringList filterList;
  for (const BookFileType& t : kBookFileTypes) filterList << QString::fromUtf8(t.filter);
  const QString filters = filterList.join(QStringLiteral(";;"));
  QString filter = filterList.front();
  const QString chosen =
      MessageService().AskSaveFile(pane_, QString::fromUtf8(kExportCaption), start, filters, &filter);
  // An empty answer means the dialog was cancelled.
  if (chosen.isEmpty()) return;
  const BookTarget target = TargetOf(chosen, filter);
  // The wait cursor is restored both on success and on IoError, whose message is then shown.
  try {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    book::SaveBook(*book, target.format, target.path.toStdString());
    QApplication::restoreOverrideCursor();
  } catch (const IoError& e) {
    QApplication::restoreOverrideCursor();
    ShowInfo(QString::fromUtf8(kCannotExport).arg(QString::fromUtf8(e.what())));
  }
}

void BookPaneMenu::PrintBook() {
  const std::optional<calc::BookDocument> book = book_();
  if (!book) return;
  // The painter callback builds the text document from the book on each call and paints it across
  // the printer's pages.
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(book::PlanPageLayout());
  printer.setDocName(QString::fromStdString(book->title));
  MessageService().PreviewPrint(pane_, printer, [&book](QPrinter& p) {
    const std::unique_ptr<QTextDocument> text = book::MakeTextDocument(*book);
    book::PaintPages(*text, p);
  });
}

}  // namespace wcthrm::ui
