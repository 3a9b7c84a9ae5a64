/*
 * Builds the common item-dialog window: an upper panel holding the read-only output pane, with a
 * derived dialog's page control inserted above it, and a fixed-height button bar. The constructor
 * builds the controls and then applies skin and background. Showing fixes the size, centres the
 * dialog and runs FormShow, which loads the item, clears ItemChanged and calls AfterShow. Every
 * close goes through done and FormCloseQuery, which refuses one request after SaveToItem found
 * invalid input. Each tab keeps its last book twice: as a hidden rich-text store pasted back into
 * the pane, and as lines from which ShownBook builds the exported document.
 */
#include "ui/UntKxEditForm.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

#include "support/Errors.h"
#include "ui/BookPane.h"
#include "ui/Guarded.h"
#include "support/HostWindow.h"
#include "ui/PanelWalk.h"
#include "ui/Skin.h"
#include "model/uBaseClass.h"
#include "ui/u_pubfun.h"

namespace wcthrm::ui {

namespace {

QFont DialogFont() { return QFont(QString::fromUtf8(kBookFont), 9); }

QPushButton* MakeButton(const QString& caption, const char* name, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setFont(DialogFont());
  // Return in an edit must not press a button, as in the platform's dialogs without a
  // default button.
  button->setAutoDefault(false);
  button->setMinimumWidth(90);
  return button;
}

}  // namespace

TfrmKxEditForm::TfrmKxEditForm(QWidget* parent)
    : QDialog(parent),
      // The dialog's own report goes out whole, before the library's shortened one.
      crashListener_(
          [](const CrashReport& r) { SendErrorText(ErrorReportText(r.message, r.report, 0)); }) {
  BuildControls();
  FormCreate();
}

TfrmKxEditForm::~TfrmKxEditForm() = default;

void TfrmKxEditForm::BuildControls() {
  setObjectName(QStringLiteral("frmKxEditForm"));
  setWindowTitle(QStringLiteral("基类窗体"));
  // A fixed dialog frame without system menu or close box; showEvent fixes the size.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFont(DialogFont());
  resize(640, 480);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameShape(QFrame::NoFrame);
  Panel1->setAutoFillBackground(true);
  panel1Layout_ = new QVBoxLayout(Panel1);
  panel1Layout_->setContentsMargins(0, 0, 0, 0);
  panel1Layout_->setSpacing(0);

  rxrePutout = new QTextEdit(Panel1);
  rxrePutout->setObjectName(QStringLiteral("rxrePutout"));
  rxrePutout->setFont(DialogFont());
  // Stretch 1 gives the pane all the height Panel1 has left after the page control.
  panel1Layout_->addWidget(rxrePutout, 1);

  Panel2 = new QFrame(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel2->setFixedHeight(41);
  Panel2->setAutoFillBackground(true);
  BitBtn1 = MakeButton(QStringLiteral("调取默认值"), "BitBtn1", Panel2);
  BitBtn2 = MakeButton(QStringLiteral("保存默认值"), "BitBtn2", Panel2);
  btnCalculate = MakeButton(QStringLiteral("计算"), "btnCalculate", Panel2);
  btnExit = MakeButton(QStringLiteral("退出"), "btnExit", Panel2);
  auto* bar = new QHBoxLayout(Panel2);
  bar->setContentsMargins(8, 4, 8, 4);
  bar->addWidget(BitBtn1);
  bar->addWidget(BitBtn2);
  bar->addStretch(1);
  bar->addWidget(btnCalculate);
  bar->addWidget(btnExit);
  // Tab moves from btnCalculate to btnExit, then to BitBtn1 and BitBtn2.
  setTabOrder(btnCalculate, btnExit);
  setTabOrder(btnExit, BitBtn1);
  setTabOrder(BitBtn1, BitBtn2);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Panel1, 1);
  layout->addWidget(Panel2);

  // The menu gets ShownBook as a callback rather than a copy, so it reads tabLines_ and shownTab_
  // as they stand whenever it calls.
  bookMenu = new BookPaneMenu(rxrePutout, [this] { return ShownBook(); });

  connect(btnExit, &QPushButton::clicked, this, Guarded([this] { Act_SaveExecute(); }));
  connect(BitBtn1, &QPushButton::clicked, this, Guarded([this] { BitBtn1Click(); }));
  connect(BitBtn2, &QPushButton::clicked, this, Guarded([this] { BitBtn2Click(); }));
}

void TfrmKxEditForm::FormCreate() {
  // An empty skin sheet leaves the platform look; the background colour below is set either way.
  if (const QString skin = SkinStyleSheet(); !skin.isEmpty()) {
    setStyleSheet(skin);
    // The buttons keep the dialog font whatever font the skin gives buttons: a widget's own
    // sheet wins over the sheets of its parents.
    for (QPushButton* button : {BitBtn1, BitBtn2, btnCalculate, btnExit})
      button->setStyleSheet(QStringLiteral("font: 9pt \"%1\";").arg(QString::fromUtf8(kBookFont)));
  }
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, DialogBackground());
  setPalette(palette);
}

void TfrmKxEditForm::PlacePageControl(QWidget* pages) {
  // Index 0 puts the pages above rxrePutout. With the default stretch of 0 they keep their own
  // height while the pane takes the rest.
  pages->setParent(Panel1);
  panel1Layout_->insertWidget(0, pages);
}

TKxObj& TfrmKxEditForm::Item() const {
  // Throws rather than dereferencing null, so the default buttons and derived loads turn a dialog
  // shown without CurItem into an error.
  if (!CurItem) throw Error("the dialog has no item to edit");
  return *CurItem;
}

void TfrmKxEditForm::LoadFromItem() {}

// A false result from ValidatePanel sets InputInvalid, which FormCloseQuery reads on the next
// close. A true result clears any earlier refusal.
void TfrmKxEditForm::SaveToItem() { InputInvalid = !ValidatePanel(Panel1); }

void TfrmKxEditForm::FormShow() {
  LoadFromItem();
  // Reset after LoadFromItem, so each showing starts with no recorded change.
  ItemChanged = false;
  AfterShow();
}

void TfrmKxEditForm::CreateTabBooks(int tabs) {
  for (int i = 0; i < tabs; ++i) {
    auto* store = new QTextEdit(this);
    store->setObjectName(QStringLiteral("TabBooks%1").arg(i));
    store->hide();
    TabBooks.push_back(store);
  }
  // One empty line list per tab, so ShownBook finds nothing to export until WriteTabBook fills
  // that tab.
  tabLines_.assign(static_cast<size_t>(tabs), {});
}

void TfrmKxEditForm::ShowTabBook(int tab) {
  // The pane is writable only while its content is replaced. An index with no store leaves it
  // empty; shownTab_ still takes that index, and ShownBook then returns nothing.
  rxrePutout->setReadOnly(false);
  rxrePutout->clear();
  if (tab >= 0 && tab < static_cast<int>(TabBooks.size())) PasteEditText(TabBooks[tab], rxrePutout);
  rxrePutout->setReadOnly(true);
  shownTab_ = tab;
  bookMenu->UpdateActions();
}

void TfrmKxEditForm::WriteTabBook(int tab, const calc::BookLines& lines) {
  rxrePutout->setReadOnly(false);
  rxrePutout->clear();
  for (const std::string& line : lines)
    WriteBookLine(rxrePutout, QString::fromStdString(line), kBookLineStyle);
  // For an out-of-range tab the pane shows the lines, but no store or line list keeps them. They
  // are gone at the next tab change and ShownBook will not export them.
  if (tab >= 0 && tab < static_cast<int>(TabBooks.size())) {
    TabBooks[tab]->clear();
    PasteEditText(rxrePutout, TabBooks[tab]);
    tabLines_[static_cast<size_t>(tab)] = lines;
  }
  rxrePutout->setReadOnly(true);
  shownTab_ = tab;
  bookMenu->UpdateActions();
}

QString TfrmKxEditForm::TabCaption(int) const { return {}; }

std::optional<calc::BookDocument> TfrmKxEditForm::ShownBook() const {
  if (shownTab_ < 0 || shownTab_ >= static_cast<int>(tabLines_.size())) return std::nullopt;
  const calc::BookLines& lines = tabLines_[static_cast<size_t>(shownTab_)];
  if (lines.empty()) return std::nullopt;
  QString title = windowTitle();
  // Example: window title "A" and tab caption "B" give "A - B". The base TabCaption is empty, so
  // its title stays "A".
  if (const QString tab = TabCaption(shownTab_); !tab.isEmpty()) title += QStringLiteral(" - ") + tab;
  return calc::TabBookDocument(title.toStdString(), lines);
}

void TfrmKxEditForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;  // the window coming back, not the dialog being shown
  // The user cannot resize the frame; the size is the one the item dialog gave it.
  setFixedSize(size());
  // Centres on the available area of the dialog's screen; without a screen the position is left as
  // it is.
  if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
  RunGuarded([this] { FormShow(); });
}

void TfrmKxEditForm::keyPressEvent(QKeyEvent* event) {
  // Escape does not drop the user's inputs and Return presses no button.
  switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Accepting the event keeps it from QDialog, which would reject on Escape and press the
      // default button on Return or Enter.
      event->accept();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

void TfrmKxEditForm::Act_SaveExecute() {
  SaveToItem();
  // done runs FormCloseQuery, so invalid input found by SaveToItem just now keeps the dialog open.
  done(QDialog::Accepted);
}

bool TfrmKxEditForm::FormCloseQuery() {
  if (PanelChanged(Panel1)) ItemChanged = true;
  // Refuses one request only and clears the flag. Example: invalid input on 退出 refuses that close,
  // but a later close request without a new SaveToItem passes.
  if (InputInvalid) {
    InputInvalid = false;
    return false;
  }
  return true;
}

void TfrmKxEditForm::done(int result) {
  // A query that fails still lets the dialog close: a modal dialog must never trap the user.
  bool canClose = true;
  RunGuarded([&] { canClose = FormCloseQuery(); });
  if (canClose) QDialog::done(result);
}

void TfrmKxEditForm::BitBtn1Click() {
  // Any answer but Yes, including a recording service's default No, leaves the item and the
  // controls untouched.
  if (AskChoice(QStringLiteral("将当前的各项数据恢复到上次保存的默认值吗？")) != kAnswerYes) return;
  Item().LoadDefaultData();
  LoadFromItem();
  // PanelChanged is checked after the reload, so defaults loaded into the controls can set
  // ItemChanged.
  if (PanelChanged(Panel1)) ItemChanged = true;
}

void TfrmKxEditForm::BitBtn2Click() {
  if (AskChoice(QStringLiteral("将当前的各项数据保存为下次添加时的默认值吗？")) != kAnswerYes)
    return;
  // SaveToItem runs first, so the item holds what the controls show before it stores those values
  // as defaults.
  SaveToItem();
  Item().SaveDefaultData();
}

}  // namespace wcthrm::ui
