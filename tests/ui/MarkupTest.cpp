// Labels and formula pictures from the book's mark-up.
#include <QLabel>
#include <QtTest>

#include "ui/Markup.h"

using namespace wcthrm::ui;

class MarkupTest : public QObject {
  Q_OBJECT

 private slots:
  void RunsBecomeSubAndSuperscripts_data() {
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("html");
    // Every sub or sup run gets its own span f, so a mark nested inside another splits the outer
    // run: "$a#b#c$" gives three spans, subscript a, superscript b, subscript c.
    const QString f = QStringLiteral("<span style=\"font-family:'Times New Roman'\">");
    QTest::newRow("plain") << "T（℃）：" << "T（℃）：";
    QTest::newRow("subscript") << "T$1$=" << "T" + f + "<sub>1</sub></span>=";
    QTest::newRow("superscript") << "m#3#" << "m" + f + "<sup>3</sup></span>";
    QTest::newRow("both") << "h$SH$ 10#-6#"
                          << "h" + f + "<sub>SH</sub></span> 10" + f + "<sup>-6</sup></span>";
    // The # opened inside the subscript never closes, so only the mark is dropped and its text c
    // stays in the subscript run, giving "bc".
    QTest::newRow("unclosed_other_mark_inside_dropped") << "a$b#c$" << "a" + f + "<sub>bc</sub></span>";
    // An opening $ with no closing $ keeps its text plain: "a$b" yields "ab" with no span at all.
    QTest::newRow("unclosed_mark_shows_nothing") << "a$b" << "ab";
    // Labels read mark-up as the book does: an empty run shows nothing.
    QTest::newRow("empty_run") << "a$$b" << "ab";
    QTest::newRow("superscript_inside_subscript") << "$a#b#c$"
                                                  << f + "<sub>a</sub></span>" + f + "<sup>b</sup></span>" + f + "<sub>c</sub></span>";
    // HTML special characters are escaped and each newline becomes <br>, so book text cannot
    // inject tags.
    QTest::newRow("escaped_and_line_break") << "a<b\nc&d" << "a&lt;b<br>c&amp;d";
  }
  void RunsBecomeSubAndSuperscripts() {
    QFETCH(QString, markup);
    QFETCH(QString, html);
    QCOMPARE(MarkupHtml(markup), html);
  }

  void ALabelShowsTheTextWithoutMarks() {
    // The label has no parent, so the test deletes it itself at the end.
    QLabel* label = MarkupLabel(QStringLiteral("加热前材料温度T$1$（℃）："), nullptr, "lbl");
    QCOMPARE(label->objectName(), QStringLiteral("lbl"));
    QCOMPARE(label->textFormat(), Qt::RichText);
    // Parsing the label's rich text back to plain text checks that the marks are gone while the
    // run's text "1" stays.
    QTextDocument doc;
    doc.setHtml(label->text());
    QCOMPARE(doc.toPlainText(), QStringLiteral("加热前材料温度T1（℃）："));
    delete label;
  }
};

QTEST_MAIN(MarkupTest)
#include "MarkupTest.moc"
