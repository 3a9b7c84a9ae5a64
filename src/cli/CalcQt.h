// The parts of wcthrm-calc that need Qt, linked into the program only when Qt is built (the
// fuzz build and calc_cli do without): reading a project file (Qt Core) and drawing ODT and
// PDF books (Qt Gui). main() hands them to cli::Main as its Hooks. No Qt type in this header.
#pragma once

#include <memory>
#include <string>

#include "calc/Book.h"
#include "host/ProjectData.h"

namespace wcthrm::cli {

// The project file at path, read by the host's reader. Throws IoError with the reader's
// message.
host::Project ReadProject(const std::string& path);

// Draws ODT and PDF books. Qt's text layout needs a QGuiApplication: the first book drawn
// makes one when there is none, on the platform QT_QPA_PLATFORM names or else "offscreen", so
// no display is needed; it lives as long as this object. A run that writes no such file never
// starts one.
class BookFileRenderer {
 public:
  BookFileRenderer();
  ~BookFileRenderer();
  BookFileRenderer(const BookFileRenderer&) = delete;
  BookFileRenderer& operator=(const BookFileRenderer&) = delete;

  // The bytes of doc as an ODT or PDF file; RangeError for another format.
  std::string Render(const calc::BookDocument& doc, calc::BookFormat format);

 private:
  struct App;
  std::unique_ptr<App> app_;
};

}  // namespace wcthrm::cli
