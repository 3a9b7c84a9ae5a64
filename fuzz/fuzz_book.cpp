// fuzz_book: the book model's one reader of the "$…$"/"#…#" mark-up and the renderers that
// write what it read. Any bytes are read as one line, and, split at '\n', as the lines of a
// tab's book document titled by the first of them.
//
// Properties, for each line x:
// - ParseMarkup(x) has no empty run and no two neighbouring runs of one script;
// - PlainText(ParseMarkup(x)) is x without any '$' or '#';
// - MarkupText(ParseMarkup(x)) parses back to the same line;
// and for the document:
// - RenderHtml nests <sub> and <sup> properly, opens one per sub/superscript run, and puts no
//   '<' of the input into the page raw: the page holds exactly as many '<' as the page of the
//   same document with every '<' of the input made a letter;
// - RenderMarkup gives the lines back as they were, RenderText their plain texts.
// Nothing may throw.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "calc/Book.h"
#include "calc/BookRender.h"

namespace {

using wcthrm::calc::BookDocument;
using wcthrm::calc::RichLine;
using wcthrm::calc::Script;
using wcthrm::fuzz::Escaped;

FUZZ_UNTRACED std::string WithoutMarks(std::string_view x) {
  std::string out;
  for (char c : x)
    if (c != wcthrm::calc::kSubMark && c != wcthrm::calc::kSuperMark) out += c;
  return out;
}

FUZZ_UNTRACED std::string Describe(const RichLine& line) {
  std::string out = "[";
  for (const auto& run : line) {
    out += run.script == Script::Normal ? " N:" : run.script == Script::Sub ? " Sub:" : " Sup:";
    out += Escaped(run.text);
  }
  return out + " ]";
}

void CheckLine(std::string_view x) {
  const RichLine line = wcthrm::calc::ParseMarkup(x);
  for (size_t i = 0; i < line.size(); ++i) {
    FUZZ_CHECK(!line[i].text.empty(),
               "ParseMarkup(" + Escaped(x) + ") has an empty run: " + Describe(line));
    FUZZ_CHECK(
        i == 0 || line[i].script != line[i - 1].script,
        "ParseMarkup(" + Escaped(x) + ") has neighbouring runs of one script: " + Describe(line));
  }
  const std::string plain = wcthrm::calc::PlainText(line);
  FUZZ_CHECK(plain == WithoutMarks(x), "PlainText(ParseMarkup(" + Escaped(x) + ")) is " +
                                           Escaped(plain) + ", not the text without marks");
  const std::string markup = wcthrm::calc::MarkupText(line);
  const RichLine again = wcthrm::calc::ParseMarkup(markup);
  FUZZ_CHECK(again == line, "MarkupText(ParseMarkup(" + Escaped(x) + ")) is " + Escaped(markup) +
                                ", which parses to " + Describe(again) + ", not " + Describe(line));
}

FUZZ_UNTRACED size_t Count(std::string_view text, char c) {
  size_t n = 0;
  for (char t : text) n += t == c;
  return n;
}

// The <sub>/<sup> tags of page properly nested, never across a paragraph's end, and the
// number of each opened.
template <class What>
FUZZ_UNTRACED void CheckTags(const std::string& page, const What& what, size_t subs, size_t sups) {
  struct Tag {
    std::string_view name, open, openWithStyle, close;
  };
  static constexpr Tag kTags[] = {{"sub", "<sub>", "<sub ", "</sub>"},
                                  {"sup", "<sup>", "<sup ", "</sup>"}};
  std::vector<const Tag*> open;
  size_t opened[2] = {0, 0};
  const std::string_view all(page);
  for (size_t at = all.find('<'); at != std::string_view::npos; at = all.find('<', at + 1)) {
    const std::string_view tag = all.substr(at);
    auto where = [&] { return " at " + std::to_string(at) + " of " + Escaped(page); };
    for (const Tag& t : kTags) {
      if (tag.starts_with(t.open) || tag.starts_with(t.openWithStyle)) {
        open.push_back(&t);
        ++opened[&t - kTags];
      } else if (tag.starts_with(t.close)) {
        FUZZ_CHECK(!open.empty() && open.back() == &t,
                   what() + ": " + std::string(t.close) + " closes nothing" + where());
        open.pop_back();
      }
    }
    if (tag.starts_with("</p>"))
      FUZZ_CHECK(open.empty(), what() + ": a paragraph ends inside <sub> or <sup>" + where());
  }
  FUZZ_CHECK(open.empty(), what() + ": <sub> or <sup> left open in " + Escaped(page));
  FUZZ_CHECK(opened[0] == subs && opened[1] == sups,
             what() + ": " + std::to_string(opened[0]) + " <sub> and " + std::to_string(opened[1]) +
                 " <sup> for " + std::to_string(subs) + " subscript and " + std::to_string(sups) +
                 " superscript runs in " + Escaped(page));
}

// input split at '\n'; one line when there is none.
FUZZ_UNTRACED std::vector<std::string> Lines(std::string_view input) {
  std::vector<std::string> lines;
  for (size_t start = 0;;) {
    const size_t end = input.find('\n', start);
    lines.emplace_back(input.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

void CheckDocument(std::string_view input, const std::vector<std::string>& lines) {
  const BookDocument doc = wcthrm::calc::TabBookDocument(lines.front(), lines);
  std::string markup, text;
  size_t subs = 0, sups = 0;
  for (const std::string& line : lines) {
    markup += line + "\n";
    const RichLine rich = wcthrm::calc::ParseMarkup(line);
    text += wcthrm::calc::PlainText(rich) + "\n";
    for (const auto& run : rich) {
      subs += run.script == Script::Sub;
      sups += run.script == Script::Super;
    }
  }
  const auto what = [&] { return "the book of lines " + Escaped(input); };
  const std::string renderedMarkup = wcthrm::calc::RenderMarkup(doc);
  FUZZ_CHECK(renderedMarkup == markup, what() + ": RenderMarkup gives " + Escaped(renderedMarkup));
  const std::string renderedText = wcthrm::calc::RenderText(doc);
  FUZZ_CHECK(renderedText == text,
             what() + ": RenderText gives " + Escaped(renderedText) + ", not " + Escaped(text));

  const std::string page = wcthrm::calc::RenderHtml(doc);
  CheckTags(page, what, subs, sups);
  // The same document with every '<' of the input a letter: '<' is no mark, so the runs stay.
  if (input.find('<') == std::string_view::npos) return;
  std::vector<std::string> tame = lines;
  for (std::string& line : tame)
    for (char& c : line)
      if (c == '<') c = 'L';
  const std::string tamePage =
      wcthrm::calc::RenderHtml(wcthrm::calc::TabBookDocument(tame.front(), tame));
  FUZZ_CHECK(Count(page, '<') == Count(tamePage, '<'),
             what() + ": a '<' of the input is raw in " + Escaped(page));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;  // long lines find nothing short ones do not, only slower
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  try {
    CheckLine(input);
    const std::vector<std::string> lines = Lines(input);
    if (lines.size() > 1)
      for (const std::string& line : lines) CheckLine(line);
    CheckDocument(input, lines);
  } catch (const std::exception& e) {
    wcthrm::fuzz::Fail(Escaped(input) + " threw " + wcthrm::fuzz::Describe(e));
  } catch (...) {
    wcthrm::fuzz::Fail(Escaped(input) + " threw a non-standard exception");
  }
  return 0;
}
