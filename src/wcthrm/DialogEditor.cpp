#include "wcthrm/DialogEditor.h"

#include <QApplication>
#include <QWidget>

#include "ui/items/ItemDialogs.h"
#include "wcthrm/Application.h"
#include "wcthrm/Library.h"

namespace wcthrm {

namespace {

class DialogEditor : public IItemEditor {
 public:
  bool Edit(ItemKind kind, TKxObj& item) override {
    EnsureWidgetApplication();
    // A Qt host hands in its main window's id; a window of another toolkit is not ours to own.
    QWidget* owner = QWidget::find(static_cast<WId>(Library::Instance().appWindow()));
    std::unique_ptr<ui::TfrmKxEditForm> dialog = ui::MakeItemDialog(kind, owner);
    if (!dialog) return false;
    dialog->setWindowIcon(QApplication::windowIcon());
    dialog->CurItem = &item;
    dialog->exec();
    return dialog->ItemChanged;
  }

  // Every dialog lives only within Edit, so none is left to close.
  void CloseAll() override {}
};

}  // namespace

std::unique_ptr<IItemEditor> MakeDialogEditor() { return std::make_unique<DialogEditor>(); }

}  // namespace wcthrm
