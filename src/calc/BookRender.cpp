#include "calc/BookRender.h"

#include <cstdio>
#include <span>

#include "support/Errors.h"

namespace wcthrm::calc {

namespace {

// Lines of text, one per block; a heading after other blocks gets an empty line before it.
template <class LineText>
std::string RenderLines(const BookDocument& doc, LineText lineText) {
  std::string out;
  bool first = true;
  for (const BookBlock& block : doc.blocks) {
    if (!first && LookOf(block.role).heading) out += '\n';
    out += lineText(block);
    out += '\n';
    first = false;
  }
  return out;
}

void AppendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      case '\r': break;
      default: out += c;
    }
  }
}

std::string FamilyList(std::span<const char* const> families, const char* generic) {
  std::string out;
  for (const char* f : families) out += std::string("'") + f + "',";
  return out + generic;
}

std::string Colour(uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
  return text;
}

std::string BlockStyle(const RoleLook& look) {
  char points[16];
  std::snprintf(points, sizeof points, "%g", look.points);
  // Book lines align their results with leading blanks: white space is kept as written.
  std::string style = "margin:0;white-space:pre-wrap;";
  if (look.heading) style = "margin:0.8em 0 0.3em 0;white-space:pre-wrap;";
  return style + "font-family:" + FamilyList(kBookFamilies, "serif") + ";font-size:" + points +
         "pt;font-weight:" + (look.bold ? "bold" : "normal") + ";color:" + Colour(look.rgb);
}

}  // namespace

std::string RenderMarkup(const BookDocument& doc) {
  return RenderLines(doc, [](const BookBlock& b) {
    return b.markup.empty() ? PlainText(b.line) : b.markup;
  });
}

std::string RenderText(const BookDocument& doc) {
  return RenderLines(doc, [](const BookBlock& b) { return PlainText(b.line); });
}

std::string RenderHtmlBody(const BookDocument& doc) {
  const std::string runFace = "font-family:" + FamilyList(kRunFamilies, "serif");
  std::string out;
  for (const BookBlock& block : doc.blocks) {
    const RoleLook& look = LookOf(block.role);
    // A line break between blocks, none after the last: readers that keep white space would
    // add it to the last line.
    if (!out.empty()) out += '\n';
    out += std::string("<") + look.tag + " style=\"" + BlockStyle(look) + "\">";
    for (const TextRun& run : block.line) {
      if (run.script == Script::Normal) {
        AppendEscaped(out, run.text);
        continue;
      }
      const char* tag = run.script == Script::Sub ? "sub" : "sup";
      out += std::string("<") + tag + " style=\"" + runFace + "\">";
      AppendEscaped(out, run.text);
      out += std::string("</") + tag + ">";
    }
    // An empty line keeps its height.
    if (block.line.empty()) out += "<br>";
    out += std::string("</") + look.tag + ">";
  }
  return out;
}

std::string RenderHtml(const BookDocument& doc) {
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
  AppendEscaped(out, doc.title);
  out += "</title>\n</head>\n<body style=\"background:#FFFFFF;color:#000000\">\n";
  out += RenderHtmlBody(doc);
  // Nothing after the last line: readers that keep its white space would add it to the line.
  out += "</body></html>";
  return out;
}

std::string RenderTextFormat(const BookDocument& doc, BookFormat format) {
  switch (format) {
    case BookFormat::Markup: return RenderMarkup(doc);
    case BookFormat::Text: return RenderText(doc);
    case BookFormat::Html: return RenderHtml(doc);
    case BookFormat::Odt:
    case BookFormat::Pdf: break;
  }
  throw RangeError("ODT and PDF books are drawn by the book layer, not rendered as text");
}

}  // namespace wcthrm::calc
