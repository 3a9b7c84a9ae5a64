// The freezing depth dialog's assembly, the state it derives from the form and its handlers;
// the pages are built in U_DepthOfSoilPages.cpp and the table editors in
// U_DepthOfSoilTables.cpp.
#include "ui/items/U_DepthOfSoil.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

#include "ui/RowMenu.h"
#include "ui/U_DepthOfSoilHint.h"

namespace wcthrm::ui {

namespace ds = calc::depthofsoil;

// Tab 0's height follows its radio pair: 240 with rbNoHeatSoil set, 155 without, the same two
// heights the two radio handlers below apply. Tab 1 is 240 and any other tab 275.
int DepthOfSoilKind::PageHeight(const Form& form, int tab) {
  if (tab == 0) return form.rbNoHeatSoil ? 240 : 155;
  return tab == 1 ? 240 : 275;
}

// Sheets are added in kTabSheets order 0-3, so the tab index used by PageHeight and the per-tab
// arrays is each sheet's position here; the pages are built only after all four sheets exist.
Tfrm_DepthOfSoil::Tfrm_DepthOfSoil(QWidget* parent) : FormDialog(parent) {
  tsNoHeatSoil = RzPageControl1->AddSheet(calc::depthofsoil::kTabSheets[0], QString::fromUtf8(calc::depthofsoil::kTabCaptions[0]));
  tsSdbwtr = RzPageControl1->AddSheet(calc::depthofsoil::kTabSheets[1], QString::fromUtf8(calc::depthofsoil::kTabCaptions[1]));
  tsFxbwtr = RzPageControl1->AddSheet(calc::depthofsoil::kTabSheets[2], QString::fromUtf8(calc::depthofsoil::kTabCaptions[2]));
  tsFgbwtr = RzPageControl1->AddSheet(calc::depthofsoil::kTabSheets[3], QString::fromUtf8(calc::depthofsoil::kTabCaptions[3]));
  // One menu serves the four day tables; its actions work on the active tab's table.
  PopupMenu1 = new RowMenu(this, "PopupMenu1", "NAdd", "NDlt");
  // This second menu works on the single layer table, not on a tab's day table.
  PopupMenu2 = new RowMenu(this, "PopupMenu2", "NAdd2", "NDlt2");
  connect(PopupMenu1->Add, &QAction::triggered, this, Guarded([this] { NAddClick(); }));
  connect(PopupMenu1->Delete, &QAction::triggered, this, Guarded([this] { NDltClick(); }));
  connect(PopupMenu2->Add, &QAction::triggered, this, Guarded([this] { NAdd2Click(); }));
  connect(PopupMenu2->Delete, &QAction::triggered, this, Guarded([this] { NDlt2Click(); }));
  BuildNoHeatSoilPage();
  BuildSdbwtrPage();
  BuildFxbwtrPage();
  BuildFgbwtrPage();
  PlacePageControl(RzPageControl1);
  resize(780, 640);
}

// Each pair of group boxes shows exactly one: GroupBox1 or GroupBox2 by rbNoHeatSoil, GroupBox3 or
// GroupBox4 by RadioButton1. For each tab, auto calculation enables the day table and its label
// and disables the tab's p field, and the reverse when it is off.
void Tfrm_DepthOfSoil::PresentMore(const Form& form) {
  GroupBox1->setVisible(form.rbNoHeatSoil);
  GroupBox2->setVisible(!form.rbNoHeatSoil);
  GroupBox3->setVisible(form.RadioButton1);
  GroupBox4->setVisible(!form.RadioButton1);
  kxedtXdpjfgxs->setEnabled(form.RadioButton3);
  lblXdpjfgxs->setEnabled(form.RadioButton3);
  for (int tab = 0; tab < ds::kTabCount; ++tab) {
    const bool autoCal = ds::AutoCal(form, tab);
    dayTables[tab]->setEnabled(autoCal);
    pFields[tab]->setEnabled(!autoCal);
    autoCalLabels[tab]->setEnabled(autoCal);
  }
}

// The edit changes nothing; the radio's new state travels through Apply itself, and the page
// height is then set to tab 0's rbNoHeatSoil value.
void Tfrm_DepthOfSoil::rbNoHeatSoilClick() {
  Apply([](Form&) {});
  RzPageControl1->SetHeight(240);
}

// The counterpart of rbNoHeatSoilClick: 155 is tab 0's height when rbNoHeatSoil is not set.
void Tfrm_DepthOfSoil::rbBzdjsdClick() {
  Apply([](Form&) {});
  RzPageControl1->SetHeight(155);
}

void Tfrm_DepthOfSoil::cbAutoCalClick(int tab) {
  // The check state is read before Apply and captured by reference; the lambda runs within Apply,
  // while checked is still alive.
  const bool checked = autoCals[tab]->isChecked();
  Apply([&](Form& form) { ds::SetAutoCal(form, tab, checked); });
  // A field on a hidden tab or group cannot take the focus; the move is skipped there.
  TKxEdit* p = pFields[tab];
  // Focus moves only when unchecking, the case in which the p field becomes the tab's input.
  if (!checked && p->isVisible() && p->isEnabled()) p->setFocus(Qt::OtherFocusReason);
}

void Tfrm_DepthOfSoil::NAddClick() {
  // form.activeTab picks the table, so the shared menu adds to whichever tab is current when it is
  // triggered.
  Apply([](Form& form) { ds::AddDayRow(form, form.activeTab); });
}

void Tfrm_DepthOfSoil::NDltClick() {
  Apply([](Form& form) { ds::DeleteDayRows(form, form.activeTab); });
}

void Tfrm_DepthOfSoil::NAdd2Click() {
  Apply([](Form& form) { ds::AddLayerRow(form); });
}

void Tfrm_DepthOfSoil::NDlt2Click() {
  Apply([](Form& form) { ds::DeleteLayerRow(form); });
}

// Binds the button to a bool member of Form. With a click handler, only that handler runs on a
// click, so it has to call Apply itself, as the two handlers above do; without one, a no-op Apply
// is connected instead.
void Tfrm_DepthOfSoil::Radio(QRadioButton* button, bool Form::*field,
                             void (Tfrm_DepthOfSoil::*click)()) {
  binding_.Checked(button, field);
  if (click) {
    connect(button, &QRadioButton::clicked, this, Guarded([this, click] { (this->*click)(); }));
  } else {
    connect(button, &QRadioButton::clicked, this, Guarded([this] { Apply([](Form&) {}); }));
  }
}

// A fixed 24×21 "…" button; picture is captured by value, so the connection still knows it after
// this call returns.
QPushButton* Tfrm_DepthOfSoil::HintButton(const char* name, int picture, QWidget* parent) {
  auto* button = new QPushButton(QStringLiteral("…"), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setFixedSize(24, 21);
  connect(button, &QPushButton::clicked, this,
          Guarded([picture] { ShowDepthOfSoilHint(picture); }));
  return button;
}

}  // namespace wcthrm::ui
