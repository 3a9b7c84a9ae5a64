#include "cli/CalcRun.h"

#include <array>

#include "calc/ConcreteConserveForm.h"
#include "calc/ConcreteHeatForm.h"
#include "calc/DepthOfSoilForm.h"
#include "support/IniFile.h"
#include "support/NumberText.h"
#include "calc/TongTransitIrrigateForm.h"
#include "calc/ItemBooks.h"
#include "model/KxItem.h"

namespace wcthrm::cli {

namespace {

// The factory's way: construct, then load the defaults; then the tab as the open dialog
// books it. Unlike the factory, a value that does not convert is an error: a book computed
// from the constructor's values instead would look right and be wrong.
template <ItemKind K>
Outcome RunKind(std::string_view gbkDefaults, int tab) {
  const IniFile ini("input", gbkDefaults);
  std::unique_ptr<TKxItem> item = InfoOf(K).make();
  if (!ini.HasSection(item->DefaultsSection())) throw MissingSection{item->DefaultsSection()};
  item->LoadDefaults(ini, TKxItem::ReadRule::Strict);
  calc::TabResult result = calc::BooksOf(K).run(*item, tab);
  return {std::move(result.fault), std::move(result.book)};
}

// The calculations of each kind, in the order of the kind table.
const std::array<Kind, 4> kKinds = {{
    {&InfoOf(ItemKind::ConcreteHeat), calc::concreteheat::kTabCount,
     &RunKind<ItemKind::ConcreteHeat>},
    {&InfoOf(ItemKind::ConcreteConserve), calc::concreteconserve::kTabCount,
     &RunKind<ItemKind::ConcreteConserve>},
    {&InfoOf(ItemKind::DepthOfSoil), calc::depthofsoil::kTabCount,
     &RunKind<ItemKind::DepthOfSoil>},
    {&InfoOf(ItemKind::TongTransitIrrigate), calc::tongtransitirrigate::kTabCount,
     &RunKind<ItemKind::TongTransitIrrigate>},
}};

}  // namespace

std::span<const Kind> Kinds() { return kKinds; }

const Kind* FindKind(std::string_view name) {
  const ItemKindInfo* info = FindItemKind(name);
  if (!info) return nullptr;
  for (const Kind& k : kKinds)
    if (k.info == info) return &k;
  return nullptr;
}

Outcome Run(const Kind& kind, int tab, std::string_view gbkInput) { return kind.run(gbkInput, tab); }

}  // namespace wcthrm::cli
