// The calculation book as a document: blocks (headings, book lines, notes) of text runs in
// normal, subscript or superscript position. Book lines come from the calculations in the
// "$…$" (subscript) / "#…#" (superscript) mark-up; ParseMarkup is the one reader of that
// mark-up, used by the dialogs' pane, the labels, every renderer and the command line. No Qt;
// texts are UTF-8.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calc/FormCommon.h"

namespace wcthrm::calc {

inline constexpr char kSubMark = '$';
inline constexpr char kSuperMark = '#';
// The face of every mark-up run and of the book text.
inline constexpr const char* kRunFont = "Times New Roman";
inline constexpr const char* kBookFont = "宋体";

// One closed mark-up run of a line: "$…$" subscript (kind 1), "#…#" superscript (kind 2).
// Positions count characters (code points) of the line as shown, without either mark, from
// the base the scan was given.
struct TextStyle {
  int32_t start = 0;
  int32_t length = 0;
  uint8_t kind = 0;
  std::string font = kRunFont;
  bool operator==(const TextStyle&) const = default;
};
using TextStyles = std::vector<TextStyle>;

// The closed runs of mark (kSubMark or kSuperMark) in text, in text order. The other mark is
// ignored; an unclosed run is not recorded; two marks in a row give a run of length 0.
TextStyles ScanRuns(std::string_view text, char mark, int32_t base = 0);

enum class Script : uint8_t { Normal, Sub, Super };

struct TextRun {
  std::string text;
  Script script = Script::Normal;
  bool operator==(const TextRun&) const = default;
};

// A line as shown: its runs in order, neighbours of one script merged, no empty run.
using RichLine = std::vector<TextRun>;

// The line a mark-up text shows: both marks removed, subscript runs applied, then
// superscript runs (so a superscript inside a subscript run wins), unclosed runs normal.
RichLine ParseMarkup(std::string_view markup);

// A line of one normal run: a caption or message, never read as mark-up.
RichLine PlainLine(std::string_view text);

// The line's characters without formatting.
std::string PlainText(const RichLine& line);

// The line back in mark-up: each subscript run as "$…$", each superscript run as "#…#".
std::string MarkupText(const RichLine& line);

// What a block is; each renderer gives each role its look.
enum class BlockRole : uint8_t {
  Section,  // a project's caption
  Item,     // an item's caption
  Tab,      // a tab's caption
  Line,     // a book line (the book style: 宋体 12 pt black)
  Note,     // a check's message or why a node has no book, instead of a book (red)
};

// How a role looks in every format: the book's style table (size, weight, colour) and the
// HTML element that carries it.
struct RoleLook {
  double points;
  bool bold;
  uint32_t rgb;        // 0xRRGGBB
  const char* tag;     // "h1", "p", …
  bool heading;        // set off from what comes before
};
const RoleLook& LookOf(BlockRole role);

// The faces asked for, in order: the book's own first, then what a machine without it has.
inline constexpr const char* kBookFamilies[] = {kBookFont, "SimSun", "AR PL UMing CN", "Noto Serif CJK SC",
                                                "Noto Sans CJK SC"};
inline constexpr const char* kRunFamilies[] = {kRunFont, "Liberation Serif", "DejaVu Serif"};

struct BookBlock {
  BlockRole role = BlockRole::Line;
  RichLine line;
  std::string markup;  // a book line's own mark-up text, which RenderMarkup writes back
  bool operator==(const BookBlock&) const = default;
};

struct BookDocument {
  std::string title;  // the document's name: the HTML page's title and the PDF's; not a block
  std::vector<BookBlock> blocks;
  bool operator==(const BookDocument&) const = default;
};

// Appends book lines, parsed, as Line blocks.
void AppendBookLines(BookDocument& doc, const BookLines& lines);

// The book of one tab: its lines, parsed, and nothing else.
BookDocument TabBookDocument(std::string title, const BookLines& lines);

// The formats a book is written in. Markup keeps the calculations' own lines.
enum class BookFormat : uint8_t { Markup, Text, Html, Odt, Pdf };

// "markup", "text", "html", "odt", "pdf"; false for any other name (exact, lower case).
bool BookFormatOfName(std::string_view name, BookFormat& format);
// The name BookFormatOfName reads as format.
const char* BookFormatName(BookFormat format);

// ODT and PDF are drawn by the book layer's text engine; the others are text of calc's own.
inline bool IsDrawnFormat(BookFormat format) {
  return format == BookFormat::Odt || format == BookFormat::Pdf;
}

// The format a file name's extension asks for (.txt, .html/.htm, .odt, .pdf, any case);
// false for another extension.
bool BookFormatOfPath(std::string_view path, BookFormat& format);

}  // namespace wcthrm::calc
