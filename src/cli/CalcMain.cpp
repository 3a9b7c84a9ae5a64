/*
 * Parses the wcthrm-calc command line and produces either one tab's book from a defaults file or a
 * whole project's book. Main collects the options into a Request and dispatches on a first
 * argument of "book". TabMain checks KIND and TAB, resolves the output Target, reads INPUT under a
 * size cap, re-encodes it if asked, runs the item, and reports a failed check with status 1.
 * ProjectMain reads the project through a hook. Both end in Deliver, which renders the book and
 * writes it. Hooks supply the Qt-only renderer and project reader, and a missing hook is refused
 * with status 2.
 */
#include "cli/CalcMain.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>

#include "calc/BookRender.h"
#include "calc/ItemBooks.h"
#include "cli/CalcRun.h"
#include "support/AtomicFile.h"
#include "support/Errors.h"
#include "support/Gbk.h"

namespace wcthrm::cli {

namespace {

// The text ends with the heading of the kind list; Main prints one line per kind after it.
const char* kHelp =
    "Usage: wcthrm-calc [--utf8] [--format FORMAT] [-o FILE] KIND TAB [INPUT]\n"
    "       wcthrm-calc book PROJECT [--format FORMAT] [-o FILE]\n"
    "\n"
    "Computes the calculation book of one tab of one item, or with \"book\" the book of a whole\n"
    "project, and prints it or writes it to FILE.\n"
    "\n"
    "  KIND     one of the kinds below, in any case\n"
    "  TAB      the 0-based tab of the item's dialog\n"
    "  INPUT    a defaults file (INI, GBK text) whose section \"KIND information\" gives the\n"
    "           item's inputs, as the dialog's \"保存默认值\" writes it; none or - reads\n"
    "           standard input; at most 64 MiB\n"
    "  PROJECT  a project file as wcthrm-host saves it (.wcthrm)\n"
    "  --utf8   INPUT is UTF-8 text instead of GBK (a leading byte-order mark is skipped)\n"
    "  --format FORMAT\n"
    "           markup  UTF-8 text with $...$ (subscript) and #...# (superscript) mark-up\n"
    "                   kept: for a tab, the calculation's own lines (the default)\n"
    "           text    UTF-8 text without mark-up\n"
    "           html    a UTF-8 HTML page, subscripts and superscripts as <sub> and <sup>\n"
    "           odt     an OpenDocument text (needs -o FILE)\n"
    "           pdf     a PDF of numbered A4 pages (needs -o FILE)\n"
    "  -o FILE  writes the book to FILE instead of standard output, whole or not at all: when\n"
    "           the write fails an existing FILE stays as it was. Without --format, FILE's\n"
    "           extension gives the format (.txt text, .html or .htm html, .odt, .pdf, in any\n"
    "           case; markup for any other); -o - is standard output\n"
    "\n"
    "The item is made as the host's factory makes it (constructed, then its defaults loaded\n"
    "from INPUT), shown as its dialog would show it, and the tab's checks run. Every value in\n"
    "the section must convert: a key whose value is no number where a number is expected is an\n"
    "input error, never a book from the item's built-in values.\n"
    "\n"
    "Exit status and output of KIND TAB:\n"
    "  0  the checks passed: the book is on standard output or in FILE, one line per line\n"
    "  1  a check failed: standard output holds its message alone on one line; standard error\n"
    "     names the control: an edit's object name (kxedtCjwd) or a table's object name with\n"
    "     the cell as (column,row), e.g. advsgTmpOfFinish(1,1); no FILE is written\n"
    "  2  usage, file or input error, explained on standard error: an unreadable INPUT, one\n"
    "     larger than 64 MiB, one without the kind's section, a value that does not convert\n"
    "     ('Clbr' in [ConcreteHeat information]: '4,2' is not a number), or a FILE that cannot\n"
    "     be written (cannot write 'FILE': reason)\n"
    "\n"
    "The book of a PROJECT has each project of the file as a section and under it, in the\n"
    "order of the project tree, each item with the book of every tab, or the message of the\n"
    "check that fails instead; a node that is no item is listed as not computable. Folders\n"
    "are looked through; the recycle bin is left out. Exit 0 once the book is written, even\n"
    "when checks fail; 2 for a usage error, a project file that cannot be read or is no\n"
    "project file, or a FILE that cannot be written. For a book of 50 nodes or more, standard\n"
    "error shows the progress at each tenth (wcthrm-calc: booked 100 of 1000 nodes).\n"
    "\n"
    "Kinds and their tabs:\n";

// The UTF-8 byte-order mark, dropped from an INPUT given with --utf8 before conversion.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Returns status 2 so that callers can write return Usage(...) for every usage error.
int Usage(std::ostream& err, const std::string& problem) {
  err << "wcthrm-calc: " << problem << "\n"
      << "Try 'wcthrm-calc --help'.\n";
  return 2;
}

std::optional<int> ParseTab(const std::string& text) {
  // Allowing at most three digits keeps stoi far from overflow: "007" gives 7, while "1000", "-1"
  // and "+1" are refused.
  if (text.empty() || text.size() > 3) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  return std::stoi(text);
}

std::string TooLarge(const std::string& source) {
  return source + " is larger than the 64 MiB an INPUT may hold";
}

// Reads a whole stream, refusing it once it passes the limit.
void ReadStream(std::istream& in, const std::string& source, std::string& data) {
  char buffer[1 << 16];
  // The condition also catches the last short read: read fails when fewer bytes remain, but gcount
  // still counts them. For 70000 bytes the first pass appends 65536, the second appends 4464 after
  // a failed read, and the third sees gcount 0 and stops.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    // The limit is tested before appending, so data never grows past kMaxInputBytes.
    if (data.size() + static_cast<size_t>(in.gcount()) > kMaxInputBytes) throw IoError(TooLarge(source));
    data.append(buffer, static_cast<size_t>(in.gcount()));
  }
  // Only bad() marks a real read error; eof and fail end every read, including good ones.
  if (in.bad()) throw IoError("cannot read " + source + ": read error");
}

// Reads a file, refusing a folder, an unreadable file and one above the limit before reading.
void ReadFile(const std::string& path, const std::string& source, std::string& data) {
  auto fail = [&](int error) {
    throw IoError("cannot read " + source + ": " + std::strerror(error));
  };
  std::error_code ec;
  // Taking status with an error_code makes a missing or inaccessible path report its error code
  // instead of throwing.
  const auto status = std::filesystem::status(path, ec);
  if (ec) fail(ec.value());
  if (std::filesystem::is_directory(status)) fail(EISDIR);
  // Only regular files get the early size check; for anything else, and when file_size fails, the
  // read loop below enforces the limit.
  if (std::filesystem::is_regular_file(status)) {
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size > kMaxInputBytes) throw IoError(TooLarge(source));
  }
  // The file is opened in binary mode so its bytes reach the converter unchanged.
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) fail(errno);
  char buffer[1 << 16];
  size_t n;
  int error = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    if (data.size() + n > kMaxInputBytes) {
      std::fclose(f);
      throw IoError(TooLarge(source));
    }
    data.append(buffer, n);
  }
  // Falls back to EIO when fread failed but errno is zero.
  if (std::ferror(f)) error = errno ? errno : EIO;
  // The file is closed before fail throws, so the handle is released on every path.
  std::fclose(f);
  if (error) fail(error);
}

// What the command line asked for, before anything is computed.
struct Request {
  bool utf8 = false;
  std::optional<calc::BookFormat> format;  // --format
  std::optional<std::string> output;       // -o
  std::vector<std::string> args;           // the rest, in order
};

// Where and in which format the book goes.
struct Target {
  calc::BookFormat format = calc::BookFormat::Markup;
  std::string file;  // empty: standard output
};

// The target of request, or the exit status of a refusal already explained on err.
std::optional<Target> TargetOf(const Request& request, const Hooks& hooks, std::ostream& err,
                               int& status) {
  Target target;
  // "-o -" means standard output, the same as giving no -o.
  if (request.output && *request.output != "-") target.file = *request.output;
  if (request.format) {
    target.format = *request.format;
  } else if (!target.file.empty() && !calc::BookFormatOfPath(target.file, target.format)) {
    target.format = calc::BookFormat::Markup;
  }
  // Drawn formats need both a file and the renderFile hook; each refusal sets status 2.
  if (calc::IsDrawnFormat(target.format)) {
    // A binary file never goes to a terminal or a pipe by accident.
    if (target.file.empty()) {
      status = Usage(
          err, std::string("a book in ") + calc::BookFormatName(target.format) + " goes to a file: give -o FILE");
      return std::nullopt;
    }
    if (!hooks.renderFile) {
      err << "wcthrm-calc: this build writes no " << calc::BookFormatName(target.format)
          << " books (it was built without Qt)\n";
      status = 2;
      return std::nullopt;
    }
  }
  return target;
}

// Refuses a FILE that is the file the book is made from: writing the book would destroy it.
bool WouldReplace(const Target& target, const std::string& source, const char* what,
                  std::ostream& err) {
  // There is no collision when the book goes to standard output or the source is standard input.
  if (target.file.empty() || source == "-") return false;
  std::error_code ec;
  // When the comparison cannot be made, for example for a FILE that does not exist yet, ec is set
  // and the target counts as a different file.
  if (!std::filesystem::equivalent(target.file, source, ec) || ec) return false;
  err << "wcthrm-calc: -o '" << target.file << "' is the " << what
      << " itself: the book would replace it\n";
  return true;
}

// Writes doc to target. Returns the exit status.
int Deliver(const calc::BookDocument& doc, const Target& target, const Hooks& hooks,
            std::ostream& out, std::ostream& err) {
  std::string bytes;
  try {
    // RenderMarkup gives a tab's lines back exactly as the calculation made them.
    bytes = calc::IsDrawnFormat(target.format) ? hooks.renderFile(doc, target.format)
                                        : calc::RenderTextFormat(doc, target.format);
    if (target.file.empty()) {
      out << bytes;
    } else {
      WriteFileAtomically(target.file, bytes);
    }
  } catch (const Error& e) {  // IoError of the write, or a renderer's refusal
    err << "wcthrm-calc: " << e.what() << "\n";
    return 2;
  }
  return 0;
}

// KIND TAB [INPUT]: one tab's book.
int TabMain(const Request& request, std::istream& in, std::ostream& out, std::ostream& err,
            const Hooks& hooks) {
  const std::vector<std::string>& args = request.args;
  // A tab book takes two or three positional arguments: KIND, TAB and an optional INPUT.
  if (args.size() < 2 || args.size() > 3) return Usage(err, "expected KIND TAB [INPUT]");

  const Kind* kind = FindKind(args[0]);
  if (!kind) return Usage(err, "unknown KIND '" + args[0] + "'");
  std::optional<int> tab = ParseTab(args[1]);
  // ParseTab already refuses negatives; this bounds the top. For a kind with 2 tabs, "2" is
  // refused with "must be 0 to 1".
  if (!tab || *tab >= kind->tabs) {
    return Usage(err, "TAB of " + std::string(kind->info->name) + " must be 0 to " +
                          std::to_string(kind->tabs - 1) + ", not '" + args[1] + "'");
  }
  int status = 2;
  const std::optional<Target> target = TargetOf(request, hooks, err, status);
  if (!target) return status;

  // With no INPUT, standard input is read and named "standard input" in messages.
  const std::string path = args.size() == 3 ? args[2] : "-";
  const std::string source = path == "-" ? "standard input" : "'" + path + "'";
  // The collision test runs before any reading, so an -o that names INPUT is refused while both
  // files are left alone.
  if (WouldReplace(*target, path, "INPUT", err)) return 2;
  Outcome outcome;
  try {
    std::string input;
    if (path == "-") {
      ReadStream(in, source, input);
    } else {
      ReadFile(path, source, input);
    }
    // With --utf8 the text is converted, so Run always gets GBK; a leading mark is dropped first.
    if (request.utf8) {
      std::string_view text = input;
      if (text.starts_with(kUtf8Mark)) text.remove_prefix(kUtf8Mark.size());
      input = ToGbk(text);
    }
    // Reading errors and the two input errors caught below end with status 2; any other exception
    // leaves Main.
    outcome = Run(*kind, *tab, input);
  } catch (const IoError& e) {
    err << "wcthrm-calc: " << e.what() << "\n";
    return 2;
  } catch (const MissingSection& e) {
    err << "wcthrm-calc: no section [" << e.section << "] in " << source << "\n";
    return 2;
  } catch (const ConversionError& e) {
    err << "wcthrm-calc: " << source << ": " << e.Brief() << "\n";
    return 2;
  }
  // On a failed check the message goes to standard output and the control's location to standard
  // error; nothing is delivered, so no FILE is written.
  if (outcome.fault) {
    out << outcome.fault->message << "\n";
    err << outcome.fault->Where() << "\n";
    return 1;
  }
  const calc::KindBooks& books = calc::BooksOf(kind->info->kind);
  // The title is the kind's caption, " - ", then the tab's caption.
  const calc::BookDocument doc = calc::TabBookDocument(
      std::string(kind->info->caption) + " - " + books.tabCaptions[static_cast<size_t>(*tab)],
      outcome.book);
  return Deliver(doc, *target, hooks, out, err);
}

// book PROJECT: the book of every item of a project file.
int ProjectMain(const Request& request, std::ostream& out, std::ostream& err, const Hooks& hooks) {
  // Only a tab book reads an INPUT, so --utf8 has nothing to apply to here.
  if (request.utf8) return Usage(err, "--utf8 is for an INPUT, not for a project book");
  if (request.args.size() != 2) return Usage(err, "expected book PROJECT");
  int status = 2;
  const std::optional<Target> target = TargetOf(request, hooks, err, status);
  if (!target) return status;
  // The target is resolved before the hook is tested, so a format or -o problem is reported first.
  if (!hooks.readProject) {
    err << "wcthrm-calc: this build reads no project files (it was built without Qt)\n";
    return 2;
  }
  // The collision test comes before the project is read, so -o naming PROJECT never reaches it.
  if (WouldReplace(*target, request.args[1], "PROJECT", err)) return 2;
  host::Project project;
  try {
    project = hooks.readProject(request.args[1]);
  } catch (const IoError& e) {
    err << "wcthrm-calc: " << e.what() << "\n";
    return 2;
  }
  // Each progress line ends with std::endl, which flushes it at once while the book is still being
  // made.
  const calc::BookDocument doc = ProjectBookDocument(project, [&err](int done, int total) {
    err << "wcthrm-calc: booked " << done << " of " << total << " nodes" << std::endl;
  });
  return Deliver(doc, *target, hooks, out, err);
}

}  // namespace

int Main(const std::vector<std::string>& argsIn, std::istream& in, std::ostream& out,
         std::ostream& err, const Hooks& hooks) {
  Request request;
  // Options may appear anywhere among the positional arguments; anything that is not an option is
  // kept in order.
  for (size_t i = 0; i < argsIn.size(); ++i) {
    const std::string& a = argsIn[i];
    // --help prints and returns 0 at once, and ignores any arguments after it.
    if (a == "--help" || a == "-h") {
      out << kHelp;
      for (const auto& k : Kinds()) out << "  " << k.info->name << " (TAB 0 to " << k.tabs - 1 << ")\n";
      return 0;
    }
    if (a == "--utf8") {
      request.utf8 = true;
    } else if (a == "--format" || a.starts_with("--format=")) {
      std::string name;
      if (a == "--format") {
        if (i + 1 == argsIn.size()) return Usage(err, "option '--format' needs a FORMAT");
        // The next argument is taken as the FORMAT even when it starts with '-'.
        name = argsIn[++i];
      } else {
        name = a.substr(std::string_view("--format=").size());
      }
      if (request.format) return Usage(err, "option '--format' is given twice");
      calc::BookFormat format;
      if (!calc::BookFormatOfName(name, format)) {
        return Usage(err, "unknown FORMAT '" + name + "': markup, text, html, odt or pdf");
      }
      request.format = format;
    } else if (a == "-o") {
      if (i + 1 == argsIn.size()) return Usage(err, "option '-o' needs a FILE");
      if (request.output) return Usage(err, "option '-o' is given twice");
      request.output = argsIn[++i];
    } else if (a.size() > 1 && a[0] == '-' && a != "-") {
      return Usage(err, "unknown option '" + a + "'");
    } else {
      request.args.push_back(a);
    }
  }
  // A first positional argument of "book" selects the project book; everything else is a tab book.
  if (!request.args.empty() && request.args[0] == "book")
    return ProjectMain(request, out, err, hooks);
  return TabMain(request, in, out, err, hooks);
}

}  // namespace wcthrm::cli
