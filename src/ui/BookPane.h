// The output pane's own menu over the book it shows: "复制" puts the book (or the selected
// part of it) on the clipboard as rich and plain text, "导出计算书…" writes it as PDF, ODT,
// HTML or text, "打印…" prints it from a preview. The user's clipboard is touched only here,
// at the user's request. Files and pages come from the same book document as the command
// line's, so a pasted, exported or printed book reads as the pane does.
#pragma once

#include <QObject>
#include <functional>
#include <optional>

#include "calc/Book.h"

class QAction;
class QMenu;
class QTextEdit;

namespace wcthrm::ui {

// The file types "导出计算书…" offers, in order; the first is the default.
struct BookFileType {
  const char* filter;
  const char* extension;  // what a name without a known one gets
};
inline constexpr BookFileType kBookFileTypes[] = {{"PDF 文件 (*.pdf)", ".pdf"},
                                                  {"ODT 文档 (*.odt)", ".odt"},
                                                  {"HTML 网页 (*.html *.htm)", ".html"},
                                                  {"文本文件 (*.txt)", ".txt"}};

class BookPaneMenu : public QObject {
  Q_OBJECT

 public:
  // book gives the document the pane shows, or nothing when it shows no book.
  BookPaneMenu(QTextEdit* pane, std::function<std::optional<calc::BookDocument>()> book);

  QMenu* pmPutout;
  QAction* actCopyBook;
  QAction* actExportBook;
  QAction* actPrintBook;

  // Enables the actions for what the pane shows; runs before the menu opens.
  void UpdateActions();
  void CopyBook();
  void ExportBook();
  void PrintBook();

 private:
  QTextEdit* pane_;
  std::function<std::optional<calc::BookDocument>()> book_;
};

// The file a "save as" answer names and its format: the format of its extension, or, for a
// name without a known one, the chosen filter's format with its extension added.
struct BookTarget {
  QString path;
  calc::BookFormat format;
};
BookTarget TargetOf(const QString& chosen, const QString& filter);

}  // namespace wcthrm::ui
