// The loaded library's state: folders, identifiers, the one project manager with its editor
// and extensions, and the Qt application the library made, if it made one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "model/uBaseClass.h"

namespace wcthrm {

class Library {
 public:
  static Library& Instance();

  // GetPrjMgr's steps after it has adopted the error window: remember the application window,
  // make the manager once, hand it out.
  IKxPrjMgr* Connect(uintptr_t appWindow);

  const std::string& hostFolder() const { return hostFolder_; }
  const std::string& tmpFolder() const { return tmpFolder_; }
  const TypeIds& ids() const { return ids_; }
  uintptr_t appWindow() const { return appWindow_; }

  // Keeps the Qt application the library made for a host without one until unload; it goes
  // after the manager and the editor, which may still hold its windows.
  void KeepApplication(std::shared_ptr<void> application) { application_ = std::move(application); }

  // How the manager gets its dialogs; set before the first Connect.
  void SetEditorFactory(std::function<std::unique_ptr<IItemEditor>()> factory) {
    editorFactory_ = std::move(factory);
  }

 private:
  Library();
  ~Library();

  std::string hostFolder_;
  std::string tmpFolder_;
  TypeIds ids_;
  uintptr_t appWindow_ = 0;
  int forwarder_ = 0;
  std::shared_ptr<void> application_;  // before the editor and the manager: destroyed last
  std::function<std::unique_ptr<IItemEditor>()> editorFactory_;
  std::unique_ptr<IItemEditor> editor_;
  std::unique_ptr<TKxObjAdapter> manager_;  // after editor_: destroyed first
};

}  // namespace wcthrm
