/*
 * Rebuilds project nodes from the host's stored values and books a whole project. VariantOf turns
 * each host value into the library's Variant and re-encodes text to GBK. MakeNode creates the
 * kind's item, or a plain node, from the type identifier, then fills and reads its value list and
 * sets its identity fields. ProjectBookDocument follows the host's entry order, appending sections
 * and node books and reporting progress as it goes.
 */
#include "cli/CalcBook.h"

#include "calc/ItemBooks.h"
#include "model/ItemKinds.h"
#include "model/KxItem.h"
#include "support/Gbk.h"

namespace wcthrm::cli {

namespace {

Variant VariantOf(const host::Value& value) {
  switch (value.type) {
    case host::Value::Type::Int:
      return Variant(value.asInt);
    case host::Value::Type::Double:
      return Variant(value.asDouble);
    case host::Value::Type::Bool:
      return Variant(value.asBool);
    case host::Value::Type::Text:
      // Text is passed through ToGbk, because the node's value list holds GBK texts.
      return Variant(ToGbk(value.asText));
    case host::Value::Type::Empty:
      break;
  }
  // An Empty value, and any type the switch does not list, becomes a default-constructed Variant.
  return Variant();
}

}  // namespace

TypeIds HostTypeIds() {
  TypeIds ids;
  ids.RecycleBin = host::kRecycleBinTypeId;
  ids.KxPrj = host::kProjectTypeId;
  ids.Kxfolder = host::kFolderTypeId;
  ids.ConcreteHeat = host::kConcreteHeatTypeId;
  ids.ConcreteConserve = host::kConcreteConserveTypeId;
  ids.DepthOfSoil = host::kDepthOfSoilTypeId;
  ids.TongTransitIrrigate = host::kTongTransitIrrigateTypeId;
  return ids;
}

std::unique_ptr<TKxObj> MakeNode(const host::ProjectNode& node) {
  // The identifiers are built once, on the first call, and shared by every later call.
  static const TypeIds kIds = HostTypeIds();
  ItemKind kind;
  std::unique_ptr<TKxObj> made;
  if (KindOf(kIds, node.typeId, kind)) {
    made = InfoOf(kind).make();
  } else {
    made = std::make_unique<TKxObj>();
  }
  for (const host::NamedValue& nv : node.values)
    made->ValueList.Add(ToGbk(nv.name), VariantOf(nv.value));
  made->ReadFromList();
  // Some kinds read only their own values: the identity the host stored is set for all, as
  // wcthrm-host does when it opens a project.
  made->TypeId = node.typeId;
  // Caption, Index and P_index are taken from the list only when the stored value has the expected
  // variant kind; otherwise they keep whatever the constructor or ReadFromList left.
  if (const TMyrecord* caption = made->ValueList.Find("caption");
      caption && caption->value.kind() == Variant::Kind::Text)
    made->Caption = caption->value.TextView();
  if (const TMyrecord* index = made->ValueList.Find("index");
      index && index->value.kind() == Variant::Kind::Int)
    made->Index = index->value.ToInt();
  if (const TMyrecord* parent = made->ValueList.Find("P_index");
      parent && parent->value.kind() == Variant::Kind::Int)
    made->P_index = parent->value.ToInt();
  return made;
}

calc::BookDocument ProjectBookDocument(const host::Project& project,
                                       const std::function<void(int done, int total)>& progress) {
  calc::BookDocument doc;
  doc.title = host::ProjectBookTitle(project);
  const std::vector<host::BookEntry> entries = host::ProjectBookEntries(project);
  int total = 0;
  for (const host::BookEntry& entry : entries)
    if (entry.role == host::BookEntry::Role::Node) ++total;
  // Only Node entries count toward total, so sections never count. Reporting needs a callback and
  // at least kProgressNodes nodes, which also keeps total above zero for the division below.
  const bool report = progress && total >= kProgressNodes;
  int done = 0;
  for (const host::BookEntry& entry : entries) {
    if (entry.role == host::BookEntry::Role::Section) {
      calc::AppendSection(doc, host::CaptionOf(*entry.node));
      continue;
    }
    // The made node lives only for this statement; the unique_ptr frees it once AppendNodeBook
    // returns.
    calc::AppendNodeBook(doc, *MakeNode(*entry.node));
    ++done;
    // At each tenth: when done crosses a multiple of total / 10.
    if (report && done * 10 / total != (done - 1) * 10 / total) progress(done, total);
  }
  return doc;
}

}  // namespace wcthrm::cli
