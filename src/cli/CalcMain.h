// wcthrm-calc's whole run behind main(): arguments, input, book or fault, output, exit status.
// Kept apart from main() so tests and fuzzers drive exactly what users run. No Qt: what needs
// it (reading a project file, drawing ODT and PDF) comes in through Hooks, which main() fills
// when the program is built with Qt.
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "calc/Book.h"
#include "cli/CalcBook.h"

namespace wcthrm::cli {

// The largest INPUT read; a larger one is refused before it is read.
inline constexpr size_t kMaxInputBytes = size_t{64} << 20;

// The parts of a run that need Qt. An empty member is a part this build lacks: asking for it
// is an error (exit 2) that says so.
struct Hooks {
  // The project file at path. Throws IoError with the reason it cannot be read ("cannot read
  // 'path': reason", "'path': what is wrong").
  std::function<host::Project(const std::string& path)> readProject;
  // The bytes of doc as an ODT or PDF file.
  std::function<std::string(const calc::BookDocument& doc, calc::BookFormat format)> renderFile;
};

// args without the program name; in stands for standard input. Returns the exit status: 0
// book, 1 failed check, 2 usage, file or input error. Only a fault of the program itself
// throws.
int Main(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
         std::ostream& err, const Hooks& hooks = {});

}  // namespace wcthrm::cli
