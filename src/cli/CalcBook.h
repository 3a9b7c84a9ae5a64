// The project book of wcthrm-calc: a project as its file holds it, walked as the host walks
// it (host::ProjectBookEntries), its nodes made as the library has them and booked by calc's
// AppendNodeBook. No Qt: reading the file (Qt Core) happens in CalcQt.cpp.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "calc/Book.h"
#include "host/ProjectBook.h"
#include "model/uBaseClass.h"

namespace wcthrm::cli {

// The host's type identifiers as the library reads them from the host's configuration.
TypeIds HostTypeIds();

// The node as the library has it once wcthrm-host has opened the project: for one of the
// host's four item identifiers the item of that kind (constructed, no saved defaults),
// otherwise a plain node; its list filled with the node's named values (names and texts in
// GBK) and read back by ReadFromList; then, as the host sets them for every kind, its TypeId
// the node's and its Caption, Index and P_index those of its "caption", "index" and
// "P_index" values.
std::unique_ptr<TKxObj> MakeNode(const host::ProjectNode& node);

// How many nodes a book must list before its progress is reported.
inline constexpr int kProgressNodes = 50;

// The project's book, titled host::ProjectBookTitle, in the order of host::ProjectBookEntries:
// each section's caption (calc::AppendSection), and each node made by MakeNode and booked by
// calc::AppendNodeBook. progress(done, total) is called after a node's book at each tenth of
// the nodes when there are at least kProgressNodes of them, and never otherwise.
calc::BookDocument ProjectBookDocument(const host::Project& project,
                                       const std::function<void(int done, int total)>& progress);

}  // namespace wcthrm::cli
