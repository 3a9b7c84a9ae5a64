// The project manager's way to the dialogs: each edit makes the kind's dialog over the host's
// application window, shows it modally and destroys it, in the host's Qt application or the
// one the library makes (wcthrm/Application.h).
#pragma once

#include <memory>

#include "model/uBaseClass.h"

namespace wcthrm {

std::unique_ptr<IItemEditor> MakeDialogEditor();

}  // namespace wcthrm
