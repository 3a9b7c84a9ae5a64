// The window's project files: new, open, save, save as, the recent files, the question about
// unsaved changes, and the autosaved recovery copy.
#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "HostTexts.h"
#include "MainWindow.h"
#include "MainWindowParts.h"
#include "ProjectFile.h"
#include "Recovery.h"

namespace wcthrm::host {

using texts::T;

namespace {

// SetRecent cuts the list to this many; with eight files listed, adding a ninth drops the oldest,
// the last entry.
constexpr int kMaxRecentFiles = 8;
const QString kRecentKey = QStringLiteral("recentFiles");
// Only AskSavePath uses it, as the dialog's default suffix: a name typed as "plant" is saved as
// "plant.wcthrm".
const QString kSuffix = QStringLiteral("wcthrm");

QString Shown(const QString& path) { return QDir::toNativeSeparators(path); }

QString What(const std::exception& e) { return QString::fromUtf8(e.what()); }

}  // namespace

// Builds the File menu and wires each action. It returns new, open, save and export for the caller
// to place elsewhere; save as and quit live only in the menu.
QList<QAction*> MainWindow::CreateFileActions() {
  QStyle* st = style();
  // slot is generic so it takes a member pointer or a lambda. OpenFile, Save, SaveAs and
  // ExportBook go through lambdas because they return bool, and OpenFile is overloaded, so its
  // bare member pointer would be ambiguous.
  auto make = [this](const char* text, const char* name, const QIcon& icon,
                     QKeySequence::StandardKey key, auto slot) {
    auto* a = new QAction(icon, T(text), this);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(key);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  QAction* newFile = make(texts::kNewFile, "actNewFile", st->standardIcon(QStyle::SP_FileIcon),
                          QKeySequence::New, &MainWindow::NewFile);
  QAction* open = make(texts::kOpenFile, "actOpenFile", st->standardIcon(QStyle::SP_DirOpenIcon),
                       QKeySequence::Open, [this] { OpenFile(); });
  QAction* save = make(texts::kSave, "actSave", st->standardIcon(QStyle::SP_DialogSaveButton),
                       QKeySequence::Save, [this] { Save(); });
  QAction* saveAs =
      make(texts::kSaveAs, "actSaveAs", QIcon(), QKeySequence::SaveAs, [this] { SaveAs(); });
  // Quit closes the window, so closeEvent still asks about unsaved changes.
  QAction* quit = make(texts::kQuit, "actQuit", QIcon(), QKeySequence::Quit, &QWidget::close);
  exportBook_ = make(texts::kExportBook, "actExportProjectBook",
                     st->standardIcon(QStyle::SP_FileDialogContentsView), QKeySequence::UnknownKey,
                     [this] { ExportBook(); });
  exportBook_->setIconText(T(texts::kExportBookShort));

  QMenu* file = menuBar()->addMenu(T(texts::kMenuFile));
  file->addActions({newFile, open, save, saveAs});
  file->addSeparator();
  file->addAction(exportBook_);
  file->addSeparator();
  recentMenu_ = file->addMenu(T(texts::kRecentFiles));
  recentMenu_->setObjectName(QStringLiteral("recentFilesMenu"));
  file->addSeparator();
  file->addAction(quit);
  // Fills the new submenu from the stored list. It has to run after recentMenu_ is set, since
  // UpdateRecentMenu does nothing without it.
  UpdateRecentMenu();
  return {newFile, open, save, exportBook_};
}

// ---- the recent files -------------------------------------------------------------------

QStringList MainWindow::RecentFiles() const { return QSettings().value(kRecentKey).toStringList(); }

// The settings are written first and the menu is then rebuilt from them, so the menu always shows
// what is stored.
void MainWindow::SetRecent(const QStringList& paths) {
  QSettings().setValue(kRecentKey, paths.mid(0, kMaxRecentFiles));
  UpdateRecentMenu();
}

// Stores absolute paths, so one file reached by different relative paths appears once. Adding b to
// [a, b, c] gives [b, a, c].
void MainWindow::AddRecent(const QString& path) {
  const QString full = QFileInfo(path).absoluteFilePath();
  QStringList paths = RecentFiles();
  paths.removeAll(full);
  paths.prepend(full);
  SetRecent(paths);
}

void MainWindow::UpdateRecentMenu() {
  // SetRecent can run before CreateFileActions has made the menu.
  if (!recentMenu_) return;
  recentMenu_->clear();
  const QStringList paths = RecentFiles();
  for (int i = 0; i < paths.size(); ++i) {
    const QString path = paths[i];
    // "&1 name.wcthrm", the whole path as the tip.
    QAction* a =
        recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
    a->setObjectName(QStringLiteral("actRecent%1").arg(i + 1));
    a->setToolTip(Shown(path));
    a->setStatusTip(Shown(path));
    // path is captured by value, so each entry opens its own file. OpenFile(path) prunes an entry
    // whose file has gone.
    connect(a, &QAction::triggered, this, [this, path] { OpenFile(path); });
  }
  recentMenu_->setEnabled(!paths.isEmpty());
}

// ---- the project and its file ---------------------------------------------------------------

void MainWindow::SetFileName(const QString& path) {
  // Kept absolute; the recent list and the book export derive their names and folders from it.
  fileName_ = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
  const QString name = fileName_.isEmpty() ? T(texts::kUntitled) : QFileInfo(fileName_).fileName();
  // Qt shows "[*]" as an asterisk only while the window is marked modified.
  setWindowTitle(name + QStringLiteral("[*] - ") + T(texts::kAppTitle));
}

// Clears the modified flag on every node, then redraws each item's text from it. Each item must
// carry a node, because NodeOf's result is used unchecked. The window flag cleared last is the one
// MaybeSave tests.
void MainWindow::MarkSaved() {
  for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
    NodeOf(*it)->SetModified(0);
    RefreshText(*it);
  }
  if (mgr_) mgr_->SetModified(0);
  setWindowModified(false);
}

void MainWindow::ShowNewProject() {
  ClearTree();
  EnsureRecycleBin();
  // Adding the first project changes the tree. MarkSaved runs after it, so a fresh project does
  // not count as unsaved.
  NewProject();
  MarkSaved();
  SetFileName({});
  UpdateActions();
}

// True when the caller may go on. A Save answer returns Save's own result, so a cancelled Save As
// or a failed write stops the command too.
bool MainWindow::MaybeSave() {
  if (!isWindowModified()) return true;
  switch (AskSaveChanges()) {
    case SaveAnswer::Save:
      return Save();
    case SaveAnswer::Discard:
      return true;
    case SaveAnswer::Cancel:
      break;
  }
  return false;
}

void MainWindow::NewFile() {
  if (!MaybeSave()) return;
  ShowNewProject();
  RemoveRecovery();  // what it held was saved or given up
}

// The save question comes before the file dialog. If the user then cancels the dialog, the current
// project stays, now saved or with its changes still there.
bool MainWindow::OpenFile() {
  if (!MaybeSave()) return false;
  const QString path = AskOpenPath();
  return !path.isEmpty() && LoadFile(path);
}

bool MainWindow::OpenFile(const QString& path) {
  // A missing file is dropped from the recent list if it is there and reported. The current
  // project is left alone, without the save question.
  if (!QFileInfo::exists(path)) {
    QStringList paths = RecentFiles();
    if (paths.removeAll(QFileInfo(path).absoluteFilePath()) > 0) SetRecent(paths);
    Inform(T(texts::kRecentMissing).arg(Shown(path)));
    return false;
  }
  return MaybeSave() && LoadFile(path);
}

// Reads into a local Project first, so an unreadable file leaves the tree as it was. It does not
// ask about unsaved changes; its callers do that first.
bool MainWindow::LoadFile(const QString& path) {
  Project project;
  try {
    project = LoadProjectFile(path);
  } catch (const ProjectFileError& e) {
    Inform(T(texts::kCannotOpen).arg(Shown(path), What(e)));
    return false;
  }
  ShowProject(project);
  MarkSaved();
  SetFileName(path);
  AddRecent(path);
  RemoveRecovery();
  return true;
}

// An untitled project is saved through the Save As dialog.
bool MainWindow::Save() { return fileName_.isEmpty() ? SaveAs() : SaveTo(fileName_); }

bool MainWindow::SaveAs() {
  const QString path = AskSavePath();
  return !path.isEmpty() && SaveTo(path);
}

// On a failed write, the file name, the recent list and the modified state all stay as they were.
bool MainWindow::SaveTo(const QString& path) {
  try {
    SaveProjectFile(path, CurrentProject());
  } catch (const ProjectFileError& e) {
    Inform(T(texts::kCannotSave).arg(Shown(path), What(e)));
    return false;
  }
  MarkSaved();
  SetFileName(path);
  AddRecent(path);
  RemoveRecovery();
  return true;
}

// ---- autosave and recovery ------------------------------------------------------------------

void MainWindow::setAutosaveInterval(int milliseconds) { autosave_->setInterval(milliseconds); }

void MainWindow::Autosave() {
  // Writes nothing when there are no unsaved changes. A failure goes to the error log instead of a
  // message box, since the user did not ask for the save.
  if (!isWindowModified()) return;
  try {
    WriteRecovery(CurrentProject(), fileName_);
  } catch (const ProjectFileError& e) {
    AddLogEntry(T(texts::kAutosaveFailed).arg(What(e)), {});
  }
}

bool MainWindow::OfferRecovery() {
  if (!RecoveryExists()) return false;
  // Declining deletes the copy, so the question is not asked again.
  if (!Confirm(T(texts::kRecoveryQuestion))) {
    RemoveRecovery();
    return false;
  }
  QString origin;
  Project project;
  try {
    project = ReadRecovery(&origin);
  } catch (const ProjectFileError& e) {
    Inform(T(texts::kRecoveryBroken).arg(Shown(RecoveryFilePath()), What(e)));
    RemoveRecovery();
    return false;
  }
  ShowProject(project);
  // origin is the file the recovered project came from. When it is empty, the window shows the
  // project as untitled.
  SetFileName(origin);
  // Keeps the window modified, so the next command that replaces the project or closes the window
  // asks about saving.
  MarkChanged();  // recovered changes are still unsaved
  return true;
}

void MainWindow::Start(const QString& projectPath) {
  const bool recovered = OfferRecovery();
  // After a recovery, OpenFile asks about the recovered changes; cancelling or a failed load keeps
  // the recovered project. Without a recovery, LoadFile is called directly, and a failed load
  // falls through to a new project.
  if (!projectPath.isEmpty() && (recovered ? OpenFile(projectPath) : LoadFile(projectPath))) return;
  if (!recovered) ShowNewProject();
}

// ---- questions ------------------------------------------------------------------------------

MainWindow::SaveAnswer MainWindow::AskSaveChanges() {
  QMessageBox box(QMessageBox::Question, T(texts::kAppTitle), T(texts::kSaveChangesQuestion),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
  box.button(QMessageBox::Save)->setText(T(texts::kSaveButton));
  box.button(QMessageBox::Discard)->setText(T(texts::kDiscardButton));
  box.button(QMessageBox::Cancel)->setText(T(texts::kCancelButton));
  // Enter saves and Escape cancels. Closing the box any other way also counts as Cancel.
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save:
      return SaveAnswer::Save;
    case QMessageBox::Discard:
      return SaveAnswer::Discard;
    default:
      return SaveAnswer::Cancel;
  }
}

QString MainWindow::AskOpenPath() {
  // Starts in the current file's folder; for an untitled project, in the dialog's default folder.
  return QFileDialog::getOpenFileName(this, T(texts::kOpenFileTitle),
                                      fileName_.isEmpty() ? QString() : QFileInfo(fileName_).path(),
                                      T(texts::kFileFilter));
}

QString MainWindow::AskSavePath() {
  // Starts from the current file name, so Save As suggests overwriting it.
  QFileDialog dialog(this, T(texts::kSaveAsTitle), fileName_, T(texts::kFileFilter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(kSuffix);
  return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
             ? dialog.selectedFiles().constFirst()
             : QString();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the window open when the user cancels or the save fails.
  if (!MaybeSave()) {
    event->ignore();
    return;
  }
  RemoveRecovery();  // a clean exit: nothing to recover next time
  event->accept();
}

}  // namespace wcthrm::host
