/*
 * Turns the calculations' "$…$"/"#…#" mark-up into rich lines and back, gives each block role its
 * look, builds book documents from lines, and maps format names and file extensions to formats.
 * ParseMarkup drops both marks and finds where each character starts. It then uses ScanRuns to
 * mark subscript, then superscript, positions on a per-character array and merges neighbouring
 * characters of one script into runs. ScanRuns must count characters exactly as CharacterStarts
 * does, or its run positions would index the wrong characters.
 */
#include "calc/Book.h"

#include <algorithm>

namespace wcthrm::calc {

namespace {

// UTF-8 lead bytes start a character; continuation bytes (10xxxxxx) do not. The marks are
// ASCII and never part of a longer character, so the text is scanned byte by byte.
bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

std::string WithoutMarks(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (char c : text)
    if (c != kSubMark && c != kSuperMark) plain += c;
  return plain;
}

// The byte offsets at which each character of plain begins, and plain's size at the end. A
// stray continuation byte at the start counts as a character, so no byte is lost.
std::vector<size_t> CharacterStarts(std::string_view plain) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < plain.size(); ++i)
    if (i == 0 || StartsCharacter(plain[i])) starts.push_back(i);
  starts.push_back(plain.size());
  return starts;
}

char OtherMark(char mark) { return mark == kSubMark ? kSuperMark : kSubMark; }

}  // namespace

// Only a closing mark records a run, so a run still open at the end is dropped. Example with
// kSubMark on "a$bc$d": 'a' makes plainLength 1, the opening mark sets runStart 1, 'b' and 'c'
// give runLength 2, and the closing mark records {1, 2, 1}.
TextStyles ScanRuns(std::string_view text, char mark, int32_t base) {
  const char other = OtherMark(mark);
  const uint8_t kind = mark == kSubMark ? 1 : 2;
  TextStyles runs;
  bool inside = false;
  bool seen = false;
  int32_t plainLength = 0, runLength = 0, runStart = 0;
  for (char c : text) {
    // Skipping the other mark entirely keeps positions in characters of the line as shown.
    if (c == other) continue;
    if (c == mark) {
      inside = !inside;
      if (inside) {
        runStart = base + plainLength;
      } else {
        runs.push_back({runStart, runLength, kind, kRunFont});
        runStart = 0;
        runLength = 0;
      }
    } else {
      // Counted as CharacterStarts counts the characters of the line shown.
      if (!seen || StartsCharacter(c)) {
        if (inside) ++runLength;
        ++plainLength;
      }
      // The first byte counts as a character even if it is a continuation byte, matching the i ==
      // 0 case in CharacterStarts.
      seen = true;
    }
  }
  return runs;
}

RichLine ParseMarkup(std::string_view markup) {
  const std::string plain = WithoutMarks(markup);
  const std::vector<size_t> starts = CharacterStarts(plain);
  // The last entry of starts is plain's size, not a character, so empty mark-up gives 0 characters
  // and an empty line.
  const size_t characters = starts.size() - 1;

  // Subscript runs first, then superscript runs over them: the later one wins.
  std::vector<Script> script(characters, Script::Normal);
  // For "$a#b#c$" the subscript run covers characters 0 to 2, and the superscript run then
  // overwrites character 1. The result is a (sub), b (super), c (sub).
  for (char mark : {kSubMark, kSuperMark}) {
    const Script s = mark == kSubMark ? Script::Sub : Script::Super;
    for (const TextStyle& run : ScanRuns(markup, mark)) {
      const auto begin = static_cast<size_t>(run.start);
      std::fill(script.begin() + static_cast<std::ptrdiff_t>(begin),
                script.begin() + static_cast<std::ptrdiff_t>(begin + static_cast<size_t>(run.length)), s);
    }
  }

  RichLine line;
  for (size_t i = 0; i < characters; ++i) {
    const std::string_view ch(plain.data() + starts[i], starts[i + 1] - starts[i]);
    // A new run starts only where the script changes, so neighbours are merged and no run is
    // empty.
    if (line.empty() || line.back().script != script[i]) {
      line.push_back({std::string(ch), script[i]});
    } else {
      line.back().text += ch;
    }
  }
  return line;
}

RichLine PlainLine(std::string_view text) {
  // Empty text gives a line with no runs rather than one empty run.
  if (text.empty()) return {};
  return {TextRun{std::string(text), Script::Normal}};
}

std::string PlainText(const RichLine& line) {
  std::string text;
  for (const TextRun& run : line) text += run.text;
  return text;
}

std::string MarkupText(const RichLine& line) {
  std::string text;
  for (const TextRun& run : line) {
    switch (run.script) {
      case Script::Normal: text += run.text; break;
      case Script::Sub: text += kSubMark + run.text + kSubMark; break;
      case Script::Super: text += kSuperMark + run.text + kSuperMark; break;
    }
  }
  return text;
}

// Each look is a function-local static, so the returned reference stays valid; Line, and any value
// the switch does not name, gets kLine.
const RoleLook& LookOf(BlockRole role) {
  // Sizes, weights and colours are those of the book styles 1, 4, 3 and 5.
  static constexpr RoleLook kSection{16, true, 0x000000, "h1", true};
  static constexpr RoleLook kItem{14, true, 0x000000, "h2", true};
  static constexpr RoleLook kTab{12, true, 0x000000, "h3", true};
  static constexpr RoleLook kLine{12, false, 0x000000, "p", false};
  static constexpr RoleLook kNote{12, false, 0xFF0000, "p", false};
  switch (role) {
    case BlockRole::Section: return kSection;
    case BlockRole::Item: return kItem;
    case BlockRole::Tab: return kTab;
    case BlockRole::Note: return kNote;
    case BlockRole::Line: break;
  }
  return kLine;
}

void AppendBookLines(BookDocument& doc, const BookLines& lines) {
  // The original mark-up is kept beside the parsed line so the Markup format can write it back
  // unchanged.
  for (const std::string& line : lines) doc.blocks.push_back({BlockRole::Line, ParseMarkup(line), line});
}

BookDocument TabBookDocument(std::string title, const BookLines& lines) {
  BookDocument doc;
  doc.title = std::move(title);
  AppendBookLines(doc, lines);
  return doc;
}

namespace {

struct FormatName {
  const char* name;
  BookFormat format;
};
// BookFormatName takes the first entry with a matching format, and each format appears once here.
constexpr FormatName kFormatNames[] = {{"markup", BookFormat::Markup},
                                       {"text", BookFormat::Text},
                                       {"html", BookFormat::Html},
                                       {"odt", BookFormat::Odt},
                                       {"pdf", BookFormat::Pdf}};
// Markup has no extension, so a path never selects it; ".html" and ".htm" both select Html.
constexpr FormatName kExtensions[] = {{".txt", BookFormat::Text},
                                      {".html", BookFormat::Html},
                                      {".htm", BookFormat::Html},
                                      {".odt", BookFormat::Odt},
                                      {".pdf", BookFormat::Pdf}};

// Only text is lowered, so end must already be lower case: "Book.PDF" ends in ".PDF", which lowers
// to ".pdf" and matches.
bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  text.remove_prefix(text.size() - end.size());
  for (size_t i = 0; i < end.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != end[i]) return false;
  }
  return true;
}

}  // namespace

// Matching is exact and case-sensitive; format is left unchanged when false is returned.
bool BookFormatOfName(std::string_view name, BookFormat& format) {
  for (const FormatName& f : kFormatNames) {
    if (name == f.name) {
      format = f.format;
      return true;
    }
  }
  return false;
}

const char* BookFormatName(BookFormat format) {
  for (const FormatName& f : kFormatNames)
    if (f.format == format) return f.name;
  return "?";
}

bool BookFormatOfPath(std::string_view path, BookFormat& format) {
  for (const FormatName& f : kExtensions) {
    if (EndsWithIgnoringCase(path, f.name)) {
      format = f.format;
      return true;
    }
  }
  return false;
}

}  // namespace wcthrm::calc
