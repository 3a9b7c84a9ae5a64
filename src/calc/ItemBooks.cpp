/*
 * Runs each item kind's dialog logic without a dialog and builds project books from the results. A
 * table of four kind rows pairs each kind with its tab names, captions and a run function. Each
 * run function casts the node to the kind's item class, loads the form, runs the tab's checks, and
 * books the tab only when they pass. BooksOf and BooksOfNode look a row up by kind or by node.
 * AppendNodeBook walks every tab of a node's kind and writes a heading, then either the book lines
 * or the failing check's message.
 */
#include "calc/ItemBooks.h"

#include <array>

#include "calc/ConcreteConserveForm.h"
#include "calc/ConcreteHeatForm.h"
#include "calc/DepthOfSoilForm.h"
#include "calc/TongTransitIrrigateForm.h"
#include "model/ItemKinds.h"
#include "support/Gbk.h"
#include "support/NumberText.h"

namespace wcthrm::calc {

namespace {

// What the dialog holds right after opening on item, its checks of tab, then its book.
template <class Item, class Form>
TabResult RunTab(const TKxObj& node, int tab, Form (*load)(const Item&),
                 CheckResult (*check)(const Form&, int), BookLines (*book)(const Form&, int)) {
  // The cast to a reference throws std::bad_cast when node is not an Item, so a row's run must
  // only get nodes of that row's kind.
  const Form form = load(dynamic_cast<const Item&>(node));
  TabResult out;
  out.fault = check(form, tab);
  // Book is called only when check returned no fault, which keeps Book's rule that it runs only
  // after the tab's checks passed.
  if (!out.fault) out.book = book(form, tab);
  return out;
}

// Each kind's row, in the order of the kind table.
const std::array<KindBooks, 4> kKindBooks = {{
    {ItemKind::ConcreteHeat, concreteheat::kTabSheets, concreteheat::kTabCaptions,
     [](const TKxObj& item, int tab) {
       return RunTab(item, tab, &concreteheat::Load, &concreteheat::Check, &concreteheat::Book);
     }},
    {ItemKind::ConcreteConserve, concreteconserve::kTabSheets, concreteconserve::kTabCaptions,
     [](const TKxObj& item, int tab) {
       return RunTab(item, tab, &concreteconserve::Load, &concreteconserve::Check,
                     &concreteconserve::Book);
     }},
    {ItemKind::DepthOfSoil, depthofsoil::kTabSheets, depthofsoil::kTabCaptions,
     [](const TKxObj& item, int tab) {
       return RunTab(item, tab, &depthofsoil::Load, &depthofsoil::Check, &depthofsoil::Book);
     }},
    {ItemKind::TongTransitIrrigate, tongtransitirrigate::kTabSheets,
     tongtransitirrigate::kTabCaptions,
     [](const TKxObj& item, int tab) {
       return RunTab(item, tab, &tongtransitirrigate::Load, &tongtransitirrigate::Check,
                     &tongtransitirrigate::Book);
     }},
}};

}  // namespace

std::span<const KindBooks> AllKindBooks() { return kKindBooks; }

const KindBooks& BooksOf(ItemKind kind) {
  for (const KindBooks& k : kKindBooks)
    if (k.kind == kind) return k;
  return kKindBooks.front();  // unreachable: every kind has its row
}

const KindBooks* BooksOfNode(const TKxObj& node) {
  for (const ItemKindInfo& info : ItemKinds())
    if (info.holds(node)) return &BooksOf(info.kind);
  return nullptr;
}

void AppendSection(BookDocument& doc, std::string_view caption) {
  doc.blocks.push_back({BlockRole::Section, PlainLine(caption), {}});
}

void AppendNodeBook(BookDocument& doc, const TKxObj& node) {
  doc.blocks.push_back({BlockRole::Item, PlainLine(FromGbk(node.Caption)), {}});
  const KindBooks* books = BooksOfNode(node);
  if (!books) {
    std::string note = kNotComputable;
    // The "%1" in kNotComputable is replaced by the node's numeric TypeId; the constant contains
    // "%1", so find succeeds.
    note.replace(note.find("%1"), 2, IntToText(node.TypeId));
    doc.blocks.push_back({BlockRole::Note, PlainLine(note), {}});
    return;
  }
  for (int tab = 0; tab < books->Tabs(); ++tab) {
    doc.blocks.push_back({BlockRole::Tab, PlainLine(books->tabCaptions[tab]), {}});
    const TabResult result = books->run(node, tab);
    // A failing tab adds its message as a note and the loop goes on, so the later tabs are still
    // booked.
    if (result.fault) {
      doc.blocks.push_back({BlockRole::Note, PlainLine(result.fault->message), {}});
      continue;
    }
    AppendBookLines(doc, result.book);
  }
}

}  // namespace wcthrm::calc
