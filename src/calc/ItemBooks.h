// Each kind's books without its dialog: the tabs as the dialog shows them, and one tab of an
// item checked and booked exactly as its dialog would on "计算" right after opening. The
// command line, the library's project books and the project book of the command line all
// come here, so none of them can disagree with the dialogs.
#pragma once

#include <span>
#include <string_view>

#include "calc/Book.h"
#include "calc/FormCommon.h"
#include "model/uBaseClass.h"

namespace wcthrm::calc {

struct TabResult {
  CheckResult fault;  // set when the tab's checks failed
  BookLines book;     // the book when they passed
};

struct KindBooks {
  ItemKind kind;
  std::span<const char* const> tabSheets;    // object names, "tsMaterialHeat"
  std::span<const char* const> tabCaptions;  // UTF-8, "材料加热计算"
  // The item (of this kind's class) as its dialog shows it, the checks of tab, then its book.
  TabResult (*run)(const TKxObj& item, int tab);

  int Tabs() const { return static_cast<int>(tabCaptions.size()); }
};

// Every kind, in the order of the kind table.
std::span<const KindBooks> AllKindBooks();
const KindBooks& BooksOf(ItemKind kind);
// The books of the kind whose item class node is an object of; nullptr for any other node.
const KindBooks* BooksOfNode(const TKxObj& node);

// Texts the project book writes of its own (UTF-8).
inline constexpr const char* kNotComputable = "该节点不是计算项目（类型标识 %1），无法计算。";

// A project's caption as a section heading.
void AppendSection(BookDocument& doc, std::string_view caption);

// A node of a project: its caption as a heading, then for an item each tab's caption with the
// tab's book, or the message of its failing check instead; any other node says it cannot be
// computed, so nothing is left out silently.
void AppendNodeBook(BookDocument& doc, const TKxObj& node);

}  // namespace wcthrm::calc
