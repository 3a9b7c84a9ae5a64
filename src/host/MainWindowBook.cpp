// The window's project book: the tree as its project file would hold it, walked as the
// command line walks a project file (ProjectBook.h), each node handed to the library's
// IKxBookMaker, which computes the books and writes the file.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTreeWidget>

#include "HostLibrary.h"
#include "HostTexts.h"
#include "MainWindow.h"
#include "MainWindowParts.h"
#include "ProjectBook.h"

namespace wcthrm::host {

using texts::T;

namespace {

struct BookType {
  const char* filter;
  int32_t format;
  const char* suffix;       // what a name without one of its own gets
  const char* otherSuffix;  // also read as this type, or nullptr
};

// In the order the file dialog offers them; the first is the default.
constexpr BookType kBookTypes[] = {
    {texts::kBookFilterPdf, KX_BOOK_PDF, "pdf", nullptr},
    {texts::kBookFilterOdt, KX_BOOK_ODT, "odt", nullptr},
    {texts::kBookFilterHtml, KX_BOOK_HTML, "html", "htm"},
    {texts::kBookFilterText, KX_BOOK_TEXT, "txt", nullptr},
};

const BookType& TypeOfFilter(const QString& filter) {
  for (const BookType& t : kBookTypes)
    if (filter == T(t.filter)) return t;
  return kBookTypes[0];
}

const BookType* TypeOfSuffix(const QString& suffix) {
  for (const BookType& t : kBookTypes)
    if (suffix.compare(QLatin1String(t.suffix), Qt::CaseInsensitive) == 0 ||
        (t.otherSuffix && suffix.compare(QLatin1String(t.otherSuffix), Qt::CaseInsensitive) == 0))
      return &t;
  return nullptr;
}

QStringList BookFilters() {
  QStringList filters;
  for (const BookType& t : kBookTypes) filters << T(t.filter);
  return filters;
}

// A title may hold characters no file name can.
QString FileNameOf(QString title) {
  for (QChar c : QStringLiteral("\\/:*?\"<>|")) title.replace(c, u'_');
  return title.trimmed().isEmpty() ? T(texts::kUntitled) : title.trimmed();
}

}  // namespace

bool MainWindow::HasProject() const {
  for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
    IKxObj* node = NodeOf(tree_->topLevelItem(i));
    if (node && node->GetTypeId() == kProjectTypeId) return true;
  }
  return false;
}

QTreeWidgetItem* MainWindow::ItemAt(const std::vector<int>& path) const {
  QTreeWidgetItem* item = path.empty() ? nullptr : tree_->topLevelItem(path[0]);
  for (size_t i = 1; item && i < path.size(); ++i) item = item->child(path[i]);
  return item;
}

bool MainWindow::ExportBook() {
  if (!HasProject()) return false;
  statusBar()->clearMessage();  // an earlier export's news would read as this one's
  mgr_ = library_.Connect(this);
  void* found = nullptr;
  if (!mgr_ || mgr_->QueryInterface(&IID_IKxBookMaker, &found) != KX_S_OK || !found) {
    Inform(T(texts::kNoBookMaker));
    return false;
  }
  IKxBookMaker& maker = *static_cast<IKxBookMaker*>(found);
  const Project project = CurrentProject();
  const QString title = QString::fromStdString(ProjectBookTitle(project));

  const QString base =
      fileName_.isEmpty() ? FileNameOf(title) : QFileInfo(fileName_).completeBaseName();
  const QString folder = fileName_.isEmpty()
                             ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                             : QFileInfo(fileName_).path();
  QString filter = T(kBookTypes[0].filter);
  QString path =
      AskBookPath(QDir(folder).filePath(base + u'.' + QLatin1String(kBookTypes[0].suffix)),
                  BookFilters(), filter);
  if (path.isEmpty()) return false;
  // The name's own extension decides; a name without a known one gets the filter's.
  const BookType* type = TypeOfSuffix(QFileInfo(path).suffix());
  if (!type) {
    type = &TypeOfFilter(filter);
    path += u'.' + QLatin1String(type->suffix);
  }
  path = QFileInfo(path).absoluteFilePath();

  QProgressDialog progress(T(texts::kBookProgress), T(texts::kCancelButton), 0, 1, this);
  progress.setObjectName(QStringLiteral("bookProgress"));
  progress.setWindowTitle(T(texts::kExportBookTitle));
  // Nothing else may call into the library while it makes the book.
  progress.setWindowModality(Qt::ApplicationModal);
  progress.setMinimumDuration(bookProgressDelay_);
  progress.setAutoReset(false);
  if (!MakeBook(maker, project, title, progress)) {
    maker.NewBook("");  // what was made so far goes
    return false;
  }

  const char* error = nullptr;
  const bool saved = maker.SaveBook(path.toUtf8().constData(), type->format, &error) != 0;
  const QString why = error ? FromGbk(error) : QString();
  maker.NewBook("");  // the library need not keep the book
  progress.close();
  if (!saved) {
    Inform(why.isEmpty() ? T(texts::kBookFailed)
                         : T(texts::kCannotExportBook).arg(QDir::toNativeSeparators(path), why));
    return false;
  }
  statusBar()->showMessage(T(texts::kBookExported).arg(QDir::toNativeSeparators(path)));
  return true;
}

bool MainWindow::MakeBook(IKxBookMaker& maker, const Project& project, const QString& title,
                          QProgressDialog& progress) {
  const std::vector<BookEntry> entries = ProjectBookEntries(project);
  const int count = static_cast<int>(entries.size());
  progress.setMaximum(count + 1);  // and the file
  bool ok = maker.NewBook(ToGbk(title).constData()) != 0;
  for (int i = 0; ok && i < count; ++i) {
    progress.setValue(i);
    if (progress.wasCanceled()) return false;
    const BookEntry& entry = entries[static_cast<size_t>(i)];
    if (entry.role == BookEntry::Role::Section)
      ok = maker.AddSection(ToGbk(QString::fromStdString(CaptionOf(*entry.node))).constData()) != 0;
    else
      ok = maker.AddNode(NodeOf(ItemAt(entry.path))) != 0;
  }
  if (!ok) {
    progress.close();
    Inform(T(texts::kBookFailed));  // the library's report is in the error log
    return false;
  }
  progress.setValue(count);
  return !progress.wasCanceled();
}

QString MainWindow::AskBookPath(const QString& suggested, const QStringList& filters,
                                QString& filter) {
  QFileDialog dialog(this, T(texts::kExportBookTitle), suggested,
                     filters.join(QStringLiteral(";;")));
  dialog.setObjectName(QStringLiteral("bookFileDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.selectNameFilter(filter);
  // The dialog adds the chosen type's extension itself, so it asks before replacing that file.
  auto suffixFor = [&dialog](const QString& f) {
    dialog.setDefaultSuffix(QLatin1String(TypeOfFilter(f).suffix));
  };
  suffixFor(filter);
  connect(&dialog, &QFileDialog::filterSelected, &dialog, suffixFor);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  filter = dialog.selectedNameFilter();
  return dialog.selectedFiles().constFirst();
}

}  // namespace wcthrm::host
