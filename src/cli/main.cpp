// wcthrm-calc: the book of one tab of one item, or of a project, computed headless by the same
// form states the dialogs use. Built with Qt, it also reads project files and draws ODT and
// PDF books (CalcQt.cpp); without, it says those are missing.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/CalcMain.h"
#if WCTHRM_CALC_QT
#include "cli/CalcQt.h"
#endif

int main(int argc, char** argv) {
  try {
    std::ios::sync_with_stdio(false);
    wcthrm::cli::Hooks hooks;
#if WCTHRM_CALC_QT
    wcthrm::cli::BookFileRenderer renderer;  // outlives the run: it may own the application
    hooks.readProject = &wcthrm::cli::ReadProject;
    hooks.renderFile = [&renderer](const wcthrm::calc::BookDocument& doc,
                                   wcthrm::calc::BookFormat format) {
      return renderer.Render(doc, format);
    };
#endif
    return wcthrm::cli::Main(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout,
                             std::cerr, hooks);
  } catch (const std::exception& e) {
    std::cerr << "wcthrm-calc: internal error: " << e.what() << "\n";
    return 2;
  }
}
