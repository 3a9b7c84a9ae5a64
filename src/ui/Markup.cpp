/*
 * Turns line markup into Qt rich text and builds labels from it. calc::ParseMarkup splits each
 * line into runs. Subscript and superscript runs go into sub or sup tags inside a span in the run
 * font, normal runs become escaped text, and lines are joined with <br>.
 */
#include "ui/Markup.h"

#include <QLabel>

#include "ui/u_pubfun.h"

namespace wcthrm::ui {

QString MarkupHtml(const QString& markup) {
  const QString runFont = QStringLiteral("<span style=\"font-family:'%1'\">").arg(QString::fromUtf8(kRunFont));
  QString html;
  const QStringList lines = markup.split(u'\n');
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (i > 0) html += QStringLiteral("<br>");
    QString line = lines[i];
    // Drops the CR left from CRLF text.
    line.remove(u'\r');
    // Example: a line whose runs are "d" normal and "0" subscript gives "d" followed by the
    // run-font span holding <sub>0</sub>.
    for (const calc::TextRun& run : calc::ParseMarkup(line.toStdString())) {
      const QString text = QString::fromStdString(run.text).toHtmlEscaped();
      if (run.script == calc::Script::Normal) {
        html += text;
      } else {
        const QString tag = run.script == calc::Script::Sub ? QStringLiteral("sub") : QStringLiteral("sup");
        html += runFont + u'<' + tag + u'>' + text + QStringLiteral("</") + tag + QStringLiteral("></span>");
      }
    }
  }
  return html;
}

QLabel* MarkupLabel(const QString& markup, QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  if (name) label->setObjectName(QString::fromLatin1(name));
  // Rich text is forced so the tags render instead of showing as text.
  label->setTextFormat(Qt::RichText);
  label->setText(MarkupHtml(markup));
  return label;
}

QLabel* FormulaPicture(const QString& markup, QWidget* parent, const char* name) {
  QLabel* picture = MarkupLabel(markup, parent, name);
  QFont font = picture->font();
  font.setFamilies({QString::fromUtf8(kRunFont), QString::fromUtf8(kBookFont)});
  font.setPointSize(11);
  picture->setFont(font);
  picture->setFrameShape(QFrame::Box);
  // Auto-fill is needed for the white Window color to be painted behind the formula.
  picture->setAutoFillBackground(true);
  QPalette palette = picture->palette();
  palette.setColor(QPalette::Window, Qt::white);
  palette.setColor(QPalette::WindowText, Qt::black);
  picture->setPalette(palette);
  picture->setMargin(4);
  return picture;
}

}  // namespace wcthrm::ui
