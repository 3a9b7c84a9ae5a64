// The book document as text: mark-up, plain text and a standalone HTML page. ODT and PDF,
// which need a text layout engine, are drawn by the book layer from the same document.
#pragma once

#include <string>

#include "calc/Book.h"

namespace wcthrm::calc {

// One line per block, each ending "\n": book lines in mark-up, headings and notes as they
// read; a heading after other blocks is set off by an empty line. For a tab's book this is
// the calculations' own lines.
std::string RenderMarkup(const BookDocument& doc);

// One line per block, each ending "\n", without mark-up; a heading after other blocks is
// set off by an empty line.
std::string RenderText(const BookDocument& doc);

// The body of the HTML page: one element per block, runs as <sub>/<sup> in the run font,
// every style inline so the fragment keeps its look when pasted into a word processor.
std::string RenderHtmlBody(const BookDocument& doc);

// A standalone UTF-8 HTML page around RenderHtmlBody, titled doc.title.
std::string RenderHtml(const BookDocument& doc);

// The document in format (Markup, Text or Html); RangeError for Odt and Pdf.
std::string RenderTextFormat(const BookDocument& doc, BookFormat format);

}  // namespace wcthrm::calc
