// IKxBookMaker, the manager's extension for books of many nodes: it keeps one book document,
// fills it from the item kinds' own books (calc/ItemBooks.h) and writes it with the book
// writers (book/BookFiles.h), the same pieces the dialogs and the command line use.
#pragma once

#include <memory>

#include "model/uBaseClass.h"

namespace wcthrm {

std::unique_ptr<IManagerExtension> MakeBookMaker(TKxObjAdapter& manager);

}  // namespace wcthrm
