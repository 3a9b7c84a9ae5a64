/*
 * Shared helpers for the item dialogs: write calculation-book lines into a rich-text pane with a
 * numbered style table and mark-up runs, convert and copy pane content, show the two message
 * boxes, find combo items and report input faults. A book line is written by WriteBookLine, which
 * sets the pane's current format from SetBookStyle and then lets AppendMarkedLine insert the runs
 * in that format. Faults are reported by BringIntoView, which activates every enclosing tab or
 * stack page so the failing edit or table cell can take the focus before the message box appears.
 */
#include "ui/u_pubfun.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <string>

#include "calc/FormCommon.h"
#include "support/Gbk.h"
#include "ui/KxGrid.h"
#include "ui/MessageService.h"

namespace wcthrm::ui {

namespace {

// One row of the style table: point size, text colour and whether the face is bold.
struct StyleRow {
  qreal points;
  QColor colour;
  bool bold;
};

// Indexed by style number 0-7; style 3, the dialogs' line style, is 12-point black, not bold.
const StyleRow kStyles[] = {
    {22, QColor(0, 0, 0), true},  {16, QColor(0, 0, 0), true},   {12, QColor(0, 128, 0), false},
    {12, QColor(0, 0, 0), false}, {14, QColor(0, 0, 0), true},   {12, QColor(255, 0, 0), false},
    {14, QColor(0, 0, 0), false}, {14, QColor(255, 0, 0), true},
};

}  // namespace

// b skips leading and e drops trailing UTF-16 units at or below 32; e > b keeps an all-blank text
// from crossing, giving an empty result. "  ab\t" becomes "ab".
QString TrimControls(const QString& text) {
  qsizetype b = 0, e = text.size();
  while (b < e && text[b].unicode() <= 32) ++b;
  while (e > b && text[e - 1].unicode() <= 32) --e;
  return text.mid(b, e - b);
}

void SetBookStyle(QTextCharFormat& attributes, uint8_t style) {
  attributes.setFontFamilies(QStringList{QString::fromUtf8(kBookFont)});
  // Face and font styles are reset before the range check, so an unknown style still gets this
  // reset and keeps its size and colour.
  attributes.setFontWeight(QFont::Normal);
  attributes.setFontItalic(false);
  attributes.setFontUnderline(false);
  attributes.setFontStrikeOut(false);
  // std::size(kStyles) is 8. WriteBookLine's cast wraps its int: 256 selects style 0, while -1
  // becomes 255 and is out of range.
  if (style >= std::size(kStyles)) return;
  const StyleRow& row = kStyles[style];
  attributes.setFontPointSize(row.points);
  attributes.setForeground(row.colour);
  attributes.setFontWeight(row.bold ? QFont::Bold : QFont::Normal);
}

void WriteBookLine(QTextEdit* pane, const QString& text, int style) {
  // The pane's current format is the starting point, so properties SetBookStyle does not touch,
  // such as vertical alignment, carry over; making it current is how AppendMarkedLine receives it.
  QTextCharFormat attributes = pane->currentCharFormat();
  SetBookStyle(attributes, static_cast<uint8_t>(style));
  pane->setCurrentCharFormat(attributes);
  AppendMarkedLine(pane, text);
}

void AppendMarkedLine(QTextEdit* pane, const QString& text) {
  QTextCursor cursor(pane->document());
  cursor.movePosition(QTextCursor::End);
  // Every line ends with its own paragraph break, so the next one starts at the end; text
  // that ends without one (set by other means) gets one first, so the line is a line of its own.
  if (!cursor.block().text().isEmpty()) cursor.insertBlock();

  // The runs take the line's format; a mark-up run adds its position and the run face.
  const QTextCharFormat lineFormat = pane->currentCharFormat();
  // The mark-up is parsed from the UTF-8 text; a Normal run keeps lineFormat untouched.
  for (const calc::TextRun& run : calc::ParseMarkup(text.toStdString())) {
    QTextCharFormat format = lineFormat;
    if (run.script != calc::Script::Normal) {
      format.setVerticalAlignment(run.script == calc::Script::Sub ? QTextCharFormat::AlignSubScript
                                                                  : QTextCharFormat::AlignSuperScript);
      format.setFontFamilies(QStringList{QString::fromUtf8(kRunFont)});
    }
    cursor.insertText(QString::fromStdString(run.text), format);
  }
  // The closing empty paragraph carries the line's format, and it is the empty block the check
  // above expects to find on the next call.
  cursor.insertBlock(QTextBlockFormat(), lineFormat);

  pane->moveCursor(QTextCursor::End);
  QTextCharFormat normal;
  normal.setVerticalAlignment(QTextCharFormat::AlignNormal);
  // Merging only the alignment puts the caret back in normal position for typing after the line,
  // whatever script the last run had.
  pane->mergeCurrentCharFormat(normal);
}

QString EditValueText(const QLineEdit* control, double factor) {
  // The conversion quotes a bad text in its message from GBK, as the model holds it.
  return QString::fromStdString(calc::EditValueText(ToGbk(control->text().toStdString()), factor));
}

void PasteEditText(const QTextEdit* source, QTextEdit* target) {
  QTextCursor cursor = target->textCursor();
  // insertFragment replaces whatever target has selected with the whole source document.
  cursor.insertFragment(QTextDocumentFragment(source->document()));
  cursor.clearSelection();
  target->setTextCursor(cursor);
}

void ShowInfo(const QString& message) {
  MessageService().Inform(nullptr, QStringLiteral("提示信息"), message, MessageIcon::Information);
}

int AskChoice(const QString& question) {
  return MessageService().Ask(nullptr, QStringLiteral("请选择下一步操作"), question);
}

int ComboIndexOf(const QString& text, const QComboBox* combo) {
  std::vector<std::string> items;
  for (int i = 0; i < combo->count(); ++i) items.push_back(combo->itemText(i).toStdString());
  // Item texts are gathered in order, so the index returned matches the combo's own.
  return calc::IndexOfTrimmed(text.toStdString(), items);
}

void BringIntoView(QWidget* w) {
  // Climbs from w to its window; at each level where the parent is a QStackedWidget, w is a page
  // and is made current, through the enclosing QTabWidget when there is one, so nested pages are
  // activated from the innermost out.
  for (; w && !w->isWindow(); w = w->parentWidget()) {
    auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
    if (!stack) continue;
    if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) {
      tabs->setCurrentWidget(w);
    } else {
      stack->setCurrentWidget(w);
    }
  }
}

void ReportBadEdit(QLineEdit* edit, const QString& message) {
  // An edit on a page that is not shown cannot take the focus: show its pages first.
  BringIntoView(edit);
  edit->setFocus();
  edit->selectAll();
  ShowInfo(message);
}

void ReportFault(QWidget* dialog, const calc::Fault& fault) {
  const QString name = QString::fromStdString(fault.control);
  const QString message = QString::fromStdString(fault.message);
  // A cell fault names the table; if no such table is found, the message is still shown, with no
  // focus change.
  if (fault.IsCell()) {
    if (auto* grid = dialog->findChild<KxGrid*>(name)) {
      BringIntoView(grid);
      // The column comes first in SelectOnly's arguments.
      grid->SelectOnly(fault.col, fault.row);
      grid->setFocus();
    }
    ShowInfo(message);
    return;
  }
  // A non-cell fault goes to the named line edit; when no edit has that name, only the message is
  // shown.
  if (auto* edit = dialog->findChild<QLineEdit*>(name)) {
    ReportBadEdit(edit, message);
    return;
  }
  ShowInfo(message);
}

}  // namespace wcthrm::ui
