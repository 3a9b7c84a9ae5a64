// The one mark-up reader and the text renderers of the book document.
#include <gtest/gtest.h>

#include <string>

#include "calc/Book.h"
#include "calc/BookRender.h"
#include "support/Errors.h"

namespace wcthrm::calc {
namespace {

// A line as letters: n normal, b subscript, p superscript, one per character.
std::string Shape(const RichLine& line) {
  std::string shape;
  for (const TextRun& run : line) {
    size_t characters = 0;
    // Counts characters rather than bytes: a byte is skipped only when its top two bits are 10,
    // which marks a UTF-8 continuation byte. So "＝", three bytes, adds one letter.
    for (char c : run.text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    // Any script other than Sub or Super is shown as n.
    const char letter = run.script == Script::Sub ? 'b' : run.script == Script::Super ? 'p' : 'n';
    shape.append(characters, letter);
  }
  return shape;
}

// Writes each style as start:length:kind, joined by commas, so no styles give an empty string. It
// also checks every style's font on the way.
std::string Runs(const TextStyles& runs) {
  std::string out;
  for (const TextStyle& r : runs) {
    if (!out.empty()) out += ",";
    out += std::to_string(r.start) + ":" + std::to_string(r.length) + ":" + std::to_string(r.kind);
    EXPECT_EQ(r.font, "Times New Roman");
  }
  return out;
}

// One ScanRuns case: the mark-up text, the mark character to look for, the base position, and the
// expected styles in the form Runs writes.
struct ScanCase {
  const char* name;
  const char* text;
  char mark;
  int32_t base;
  const char* runs;
};

// Positions count characters of the line as shown, from the base (the pane's length before
// the line: on a book's second line, the first line and its break).
const ScanCase kScans[] = {
    {"subscript after base", "T$2$＝5.5", '$', 10, "11:1:1"},
    {"two subscripts", "H$1$β$2$", '$', 5, "6:1:1,8:1:1"},
    {"Chinese before the run", "每立方米m#3#", '#', 0, "5:1:2"},
    {"subscript spans superscript", "$a#b#c$", '$', 0, "0:3:1"},
    {"superscript ignores dollars", "$a#b#c$", '#', 0, "1:1:2"},
    {"empty run", "a$$b", '$', 0, "1:0:1"},
    {"unclosed run", "$abc", '$', 0, ""},
    {"closed then unclosed", "#2#x#3", '#', 0, "0:1:2"},
};

TEST(ScanRuns, FindsClosedRunsInShownPositions) {
  for (const ScanCase& c : kScans) {
    SCOPED_TRACE(c.name);
    // In these cases kind 1 goes with '$' and kind 2 with '#'. For "T$2$＝5.5" at base 10, T shows
    // at 10 and the 2 at 11, giving 11:1:1. The other mark's characters are not counted as shown
    // positions, an empty pair still gives a zero-length style, and an unclosed run gives none.
    EXPECT_EQ(Runs(ScanRuns(c.text, c.mark, c.base)), c.runs);
  }
}

struct ParseCase {
  const char* name;
  const char* markup;
  const char* shown;
  const char* shape;
};

const ParseCase kParses[] = {
    {"subscript", "T$2$＝5.5", "T2＝5.5", "nbnnnn"},
    {"superscript unit", "每m#3#", "每m3", "nnp"},
    {"negative exponent", "10#-6#×5", "10-6×5", "nnppnn"},
    {"superscript inside subscript wins", "$a#b#c$", "abc", "bpb"},
    {"subscript inside superscript", "#a$b$c#", "abc", "ppp"},
    {"unclosed run is normal", "$abc", "abc", "nnn"},
    {"unclosed after a closed run", "#2#x#3", "2x3", "pnn"},
    {"empty run shows nothing", "a$$b", "ab", "nn"},
    {"only marks", "$$##", "", ""},
    {"no marks", "Q＝cρV", "Q＝cρV", "nnnnn"},
    {"ends in a run", "t$do$", "tdo", "nbb"},
    {"Chinese inside a run", "h$雪$", "h雪", "nb"},
};

TEST(ParseMarkup, RunsAsThePaneShowsThem) {
  for (const ParseCase& c : kParses) {
    SCOPED_TRACE(c.name);
    const RichLine line = ParseMarkup(c.markup);
    EXPECT_EQ(PlainText(line), c.shown);
    EXPECT_EQ(Shape(line), c.shape);
    // Besides the shown text and shape, a parsed line must hold no empty run and no two
    // neighbouring runs of the same script.
    for (size_t i = 0; i < line.size(); ++i) {
      EXPECT_FALSE(line[i].text.empty());
      if (i > 0) {
        EXPECT_NE(line[i].script, line[i - 1].script);
      }
    }
    // Written back, the line reads the same.
    EXPECT_EQ(ParseMarkup(MarkupText(line)), line);
  }
}

TEST(ParseMarkup, KeepsEveryByteOfBrokenText) {
  // A stray continuation byte, a cut-off character and a NUL are kept, not dropped.
  const std::string text = std::string("\x80x$\xE4\xB8$\0y", 8);
  EXPECT_EQ(PlainText(ParseMarkup(text)), std::string("\x80x\xE4\xB8\0y", 6));
}

BookDocument ProjectLikeBook() {
  // The title appears in neither the mark-up nor the text rendering; its angle brackets are
  // checked as escaped in the HTML title. The empty middle line becomes an empty block.
  BookDocument doc = TabBookDocument("示例 <1>", {"T$2$＝5.5℃", "", "10#-6#&<x>"});
  // PlainLine text is one normal run, so the # in C#1 is written out unchanged in both mark-up and
  // text.
  doc.blocks.insert(doc.blocks.begin(), {BlockRole::Item, PlainLine("项目 C#1"), {}});
  doc.blocks.push_back({BlockRole::Tab, PlainLine("第二页"), {}});
  doc.blocks.push_back({BlockRole::Note, PlainLine("请输入数值！"), {}});
  return doc;
}

TEST(RenderBook, MarkupAndTextKeepOneLinePerBlock) {
  const BookDocument doc = ProjectLikeBook();
  // A Tab block is preceded by an empty line in both renderings, which is why "\n\n第二页" follows
  // the last calculation line.
  EXPECT_EQ(RenderMarkup(doc), "项目 C#1\nT$2$＝5.5℃\n\n10#-6#&<x>\n\n第二页\n请输入数值！\n");
  EXPECT_EQ(RenderText(doc), "项目 C#1\nT2＝5.5℃\n\n10-6&<x>\n\n第二页\n请输入数值！\n");
  // A tab's book in mark-up is the calculation's own lines, even odd ones.
  const BookLines odd = {"$a#b#c$", "$abc", "a$$b"};
  EXPECT_EQ(RenderMarkup(TabBookDocument("", odd)), "$a#b#c$\n$abc\na$$b\n");
}

TEST(RenderBook, HtmlIsAStandalonePageWithEscapedRuns) {
  const std::string html = RenderHtml(ProjectLikeBook());
  // rfind from position 0 can only match at the start, so this is a prefix test.
  EXPECT_EQ(html.rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(html.find("<title>示例 &lt;1&gt;</title>"), std::string::npos);
  EXPECT_NE(html.find(">项目 C#1</h2>"), std::string::npos);
  EXPECT_NE(html.find("T<sub style=\"font-family:'Times New Roman',"), std::string::npos);
  EXPECT_NE(html.find(">2</sub>＝5.5℃</p>"), std::string::npos);
  EXPECT_NE(html.find("10<sup style="), std::string::npos);
  EXPECT_NE(html.find(">-6</sup>&amp;&lt;x&gt;</p>"), std::string::npos);
  EXPECT_NE(html.find("<br></p>"), std::string::npos) << "an empty line keeps its height";
  EXPECT_NE(html.find("color:#FF0000\">请输入数值！</p>"), std::string::npos) << "notes are red";
  EXPECT_NE(html.find("font-family:'宋体',"), std::string::npos);
}

TEST(RenderBook, FormatsByNameAndExtension) {
  BookFormat f{};
  EXPECT_TRUE(BookFormatOfName("html", f));
  EXPECT_EQ(f, BookFormat::Html);
  // Format names match case-sensitively.
  EXPECT_FALSE(BookFormatOfName("HTML", f));
  EXPECT_FALSE(BookFormatOfName("doc", f));
  const std::pair<const char*, BookFormat> paths[] = {{"a.TXT", BookFormat::Text},
                                                      {"d/b.htm", BookFormat::Html},
                                                      {"c.Html", BookFormat::Html},
                                                      {"计算书.odt", BookFormat::Odt},
                                                      {"x.pdf", BookFormat::Pdf}};
  for (const auto& [path, format] : paths) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(BookFormatOfPath(path, f));
    EXPECT_EQ(f, format);
  }
  // BookFormatOfPath takes the extension in any case but needs a dot, so a bare "pdf" or "book"
  // fails.
  EXPECT_FALSE(BookFormatOfPath("book", f));
  EXPECT_FALSE(BookFormatOfPath("pdf", f));
  // RenderTextFormat refuses the Pdf format with RangeError, even for an empty document.
  EXPECT_THROW(RenderTextFormat({}, BookFormat::Pdf), RangeError);
}

}  // namespace
}  // namespace wcthrm::calc
