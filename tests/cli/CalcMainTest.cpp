// wcthrm-calc's run in-process, without Qt: the project node made from a project file's values,
// the project book and its progress, and the parts a build without Qt lacks (Hooks).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "calc/ItemBooks.h"
#include "cli/CalcBook.h"
#include "cli/CalcMain.h"
#include "cli/CalcRun.h"
#include "model/ItemKinds.h"
#include "support/Errors.h"
#include "support/Gbk.h"
#include "support/IniFile.h"

namespace {

namespace fs = std::filesystem;
using wcthrm::Variant;
using wcthrm::host::NamedValue;
using wcthrm::host::ProjectNode;
using wcthrm::host::Value;

// Reads the file whole in binary mode, so the bytes come back with no newline translation; the
// books and samples are compared byte for byte.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Text and Int below build a Value of one type, setting only that type's field and leaving the
// others at their defaults.
Value Text(std::string text) {
  Value v;
  v.type = Value::Type::Text;
  v.asText = std::move(text);
  return v;
}

Value Int(int32_t i) {
  Value v;
  v.type = Value::Type::Int;
  v.asInt = i;
  return v;
}

// A node as a project file holds it: the identity values the library writes, then extra.
ProjectNode Node(int32_t typeId, const std::string& caption, std::vector<NamedValue> extra = {}) {
  // The four identity values always come first, so any extra values start at position 4 of the
  // node's value list; index 7 and P_index 3 are fixed so the tests can check that they survive.
  ProjectNode node;
  node.typeId = typeId;
  node.values = {
      {"caption", Text(caption)}, {"index", Int(7)}, {"P_index", Int(3)}, {"typeid", Int(typeId)}};
  node.values.insert(node.values.end(), extra.begin(), extra.end());
  return node;
}

// The values of samples/<kind>.ini as a project file would hold them: every one a text.
std::vector<NamedValue> SampleValues(const wcthrm::ItemKindInfo& info) {
  // Reads samples/<kind>.ini from the WCTHRM_SAMPLES folder and keeps every key of the kind's
  // defaults section as a text value. If the section name matched nothing, the list would be
  // empty, and the check below reports that with the kind's name.
  const wcthrm::IniFile ini("sample",
                            ReadAll(fs::path(WCTHRM_SAMPLES) / (std::string(info.name) + ".ini")));
  std::vector<NamedValue> values;
  ini.ForEachKey(info.defaultsSection, [&](std::string_view key, std::string_view value) {
    values.push_back({std::string(key), Text(std::string(value))});
  });
  EXPECT_FALSE(values.empty()) << info.name;
  return values;
}

// Ids 100 to 103 map in order to the four kinds. Each made node must be held by its kind, carry
// that kind's books, and keep the type id, caption and indexes given by the host.
TEST(MakeNode, EachItemIdMakesItsKindWithTheHostsIdentity) {
  const struct {
    int32_t typeId;
    wcthrm::ItemKind kind;
  } cases[] = {
      {100, wcthrm::ItemKind::ConcreteHeat},
      {101, wcthrm::ItemKind::ConcreteConserve},
      {102, wcthrm::ItemKind::DepthOfSoil},
      {103, wcthrm::ItemKind::TongTransitIrrigate},
  };
  for (const auto& c : cases) {
    const auto node = wcthrm::cli::MakeNode(Node(c.typeId, "冬期 item"));
    const wcthrm::ItemKindInfo& info = wcthrm::InfoOf(c.kind);
    EXPECT_TRUE(info.holds(*node)) << info.name;
    EXPECT_EQ(wcthrm::calc::BooksOfNode(*node), &wcthrm::calc::BooksOf(c.kind)) << info.name;
    EXPECT_EQ(node->TypeId, c.typeId) << info.name;
    // Kinds whose ReadFromList skips the identity still get the host's caption and indexes.
    EXPECT_EQ(node->Caption, wcthrm::ToGbk("冬期 item")) << info.name;
    EXPECT_EQ(node->Index, 7) << info.name;
    EXPECT_EQ(node->P_index, 3) << info.name;
  }
}

TEST(MakeNode, OtherIdsMakePlainNodes) {
  // The ids sit on both sides of the 100 to 103 range (99 and 104), plus zero, a negative id and
  // small ids. Every one gives a node with no books that still keeps its id and caption.
  for (int32_t typeId : {1, 2, 3, 0, 99, 104, 999, -1}) {
    const auto node = wcthrm::cli::MakeNode(Node(typeId, "节点"));
    EXPECT_EQ(wcthrm::calc::BooksOfNode(*node), nullptr) << typeId;
    EXPECT_EQ(node->TypeId, typeId);
    EXPECT_EQ(node->Caption, wcthrm::ToGbk("节点"));
  }
}

TEST(MakeNode, ValuesKeepTheirTypesWithNamesAndTextsInGbk) {
  Value d, b, e;
  d.type = Value::Type::Double;
  d.asDouble = -0.25;
  b.type = Value::Type::Bool;
  b.asBool = true;
  const auto node = wcthrm::cli::MakeNode(
      Node(999, "c", {{"整数", Int(-5)}, {"d", d}, {"b", b}, {"e", e}, {"文字", Text("蓄热法")}}));
  const auto& list = node->ValueList;
  // ASSERT stops the test here, so a shorter list is never indexed by the EntryAt calls below.
  ASSERT_EQ(list.Count(), 9);
  EXPECT_EQ(list.NameAt(4), wcthrm::ToGbk("整数"));
  EXPECT_EQ(list.EntryAt(4).value, Variant(int32_t{-5}));
  EXPECT_EQ(list.EntryAt(5).value, Variant(-0.25));
  EXPECT_EQ(list.EntryAt(6).value, Variant(true));
  EXPECT_TRUE(list.EntryAt(7).value.IsEmpty());
  EXPECT_EQ(list.NameAt(8), wcthrm::ToGbk("文字"));
  EXPECT_EQ(list.EntryAt(8).value, Variant(wcthrm::ToGbk("蓄热法")));
}

// The node made from a project's values books as the command line books the same values
// from a defaults file.
TEST(MakeNode, ItemBooksAsTheSameValuesFromADefaultsFile) {
  // For every kind and each of its tabs, the book run on a node made from the sample's values must
  // equal the book the command line makes from the same file. The node's type id is 100 plus the
  // kind's enum value.
  for (const wcthrm::cli::Kind& kind : wcthrm::cli::Kinds()) {
    const wcthrm::ItemKindInfo& info = *kind.info;
    const auto node =
        wcthrm::cli::MakeNode(Node(100 + static_cast<int>(info.kind), "x", SampleValues(info)));
    const std::string gbk =
        wcthrm::ToGbk(ReadAll(fs::path(WCTHRM_SAMPLES) / (std::string(info.name) + ".ini")));
    for (int tab = 0; tab < kind.tabs; ++tab) {
      const wcthrm::calc::TabResult fromNode = wcthrm::calc::BooksOf(info.kind).run(*node, tab);
      const wcthrm::cli::Outcome fromFile = wcthrm::cli::Run(kind, tab, gbk);
      EXPECT_FALSE(fromNode.fault) << info.name << " " << tab;
      EXPECT_FALSE(fromFile.fault) << info.name << " " << tab;
      EXPECT_EQ(fromNode.book, fromFile.book) << info.name << " " << tab;
      // Two empty books would also compare equal, so the book must also be non-empty.
      EXPECT_FALSE(fromNode.book.empty()) << info.name << " " << tab;
    }
  }
}

// One project holding `nodes`, plain nodes of an unknown type.
struct FakeProject {
  std::vector<ProjectNode> nodes;
  // Builds a fresh project on each call: one root of the project type, captioned 第一个项目, holding
  // copies of nodes as its children.
  wcthrm::host::Project Project() const {
    wcthrm::host::Project project;
    ProjectNode root = Node(wcthrm::host::kProjectTypeId, "第一个项目");
    root.children = nodes;
    project.roots.push_back(root);
    return project;
  }
};

struct Ran {
  // -1 marks a Ran whose Main never returned a status.
  int status = -1;
  std::string out, err;
};

// Runs the command line in process, with input standing in for standard input and both output
// streams captured as strings.
Ran Main(const std::vector<std::string>& args, const wcthrm::cli::Hooks& hooks,
         const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  Ran r;
  r.status = wcthrm::cli::Main(args, in, out, err, hooks);
  r.out = out.str();
  r.err = err.str();
  return r;
}

// Under 50 nodes no progress is written. From 50 nodes, one line is written at each tenth, rounded
// up: for 123 nodes the third tenth is 36.9, which is reported as 37, and the last line reports
// all 123.
TEST(ProjectBook, ProgressAtEachTenthFromFiftyNodes) {
  const struct {
    int nodes;
    std::vector<int> reported;
  } cases[] = {
      {0, {}},
      {1, {}},
      {49, {}},
      {50, {5, 10, 15, 20, 25, 30, 35, 40, 45, 50}},
      {123, {13, 25, 37, 50, 62, 74, 87, 99, 111, 123}},
  };
  for (const auto& c : cases) {
    FakeProject project;
    for (int i = 0; i < c.nodes; ++i) project.nodes.push_back(Node(999, "n" + std::to_string(i)));
    wcthrm::cli::Hooks hooks;
    // Stands in for reading a project file. It also checks that the path reaches the hook
    // unchanged.
    hooks.readProject = [&](const std::string& path) {
      EXPECT_EQ(path, "p.wcthrm");
      return project.Project();
    };
    const Ran r = Main({"book", "p.wcthrm", "--format", "text"}, hooks);
    EXPECT_EQ(r.status, 0) << c.nodes;
    std::string expected;
    for (int done : c.reported)
      expected += "wcthrm-calc: booked " + std::to_string(done) + " of " + std::to_string(c.nodes) +
                  " nodes\n";
    // Standard error holds the progress lines and nothing else, so a run under 50 nodes leaves it
    // empty.
    EXPECT_EQ(r.err, expected) << c.nodes;
    EXPECT_TRUE(r.out.starts_with("第一个项目\n")) << c.nodes;
    if (c.nodes > 0) {
      // The last node is booked too: its caption line, then the notice that type 999 cannot be
      // calculated.
      EXPECT_NE(r.out.find("n" + std::to_string(c.nodes - 1) +
                           "\n该节点不是计算项目（类型标识 999），无法计算。\n"),
                std::string::npos)
          << c.nodes;
    }
  }
}

TEST(ProjectBook, AnUnreadableProjectSaysWhy) {
  wcthrm::cli::Hooks hooks;
  hooks.readProject = [](const std::string& path) -> wcthrm::host::Project {
    // An IoError thrown by the hook ends the run with status 2, nothing on standard output, and
    // the error's text after the program's prefix.
    throw wcthrm::IoError("cannot read '" + path + "': No such file or directory");
  };
  const Ran r = Main({"book", "gone.wcthrm"}, hooks);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "wcthrm-calc: cannot read 'gone.wcthrm': No such file or directory\n");
}

// Every hook in the empty Hooks {} is unset. A project book, pdf (chosen from the -o name's
// extension) and odt (chosen by --format, with an -o name that has no extension) are each refused
// with status 2.
TEST(Hooks, WhatABuildWithoutQtLacksIsRefusedWithItsReason) {
  const std::string sample = ReadAll(fs::path(WCTHRM_SAMPLES) / "ConcreteHeat.ini");
  const struct {
    const char* name;
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {"project book",
       {"book", "p.wcthrm"},
       "wcthrm-calc: this build reads no project files (it was built without Qt)\n"},
      {"pdf",
       {"--utf8", "-o", "b.pdf", "ConcreteHeat", "0"},
       "wcthrm-calc: this build writes no pdf books (it was built without Qt)\n"},
      {"odt",
       {"--format", "odt", "-o", "b", "ConcreteHeat", "0"},
       "wcthrm-calc: this build writes no odt books (it was built without Qt)\n"},
  };
  for (const auto& c : cases) {
    const Ran r = Main(c.args, {}, sample);
    EXPECT_EQ(r.status, 2) << c.name;
    EXPECT_EQ(r.out, "") << c.name;
    EXPECT_EQ(r.err, c.err) << c.name;
  }
  // What needs no Qt still works.
  const Ran text = Main({"--utf8", "--format", "text", "ConcreteHeat", "0"}, {}, sample);
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out, "耗热量Q＝4.2×1000×2.5×（45－（-5））×（1.2/0.8）\n       ＝787500 kJ/h\n");
}

class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is named after the process id, so concurrent test processes use separate folders;
    // TearDown removes it with everything in it.
    dir_ = fs::temp_directory_path() / ("wcthrm_climain_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

using RenderFile = TempFolder;

// A binary format is drawn by the hook from the tab's document, titled by dialog and tab.
TEST_F(RenderFile, GetsTheTabsDocumentAndItsBytesGoToTheFile) {
  wcthrm::calc::BookDocument seen;
  wcthrm::calc::BookFormat seenFormat = wcthrm::calc::BookFormat::Markup;
  wcthrm::cli::Hooks hooks;
  // Captures the document and format the hook is given. The returned bytes include an embedded
  // NUL, and the length of 15 is given explicitly so the string keeps all of them.
  hooks.renderFile = [&](const wcthrm::calc::BookDocument& doc, wcthrm::calc::BookFormat format) {
    seen = doc;
    seenFormat = format;
    return std::string("%PDF-fake\0bytes", 15);
  };
  const std::string path = (dir_ / "b.PDF").string();
  // The input "-" takes the sample from the input stream. The format is pdf, chosen from the .PDF
  // extension in capitals, and nothing is written to either output stream.
  const Ran r = Main({"--utf8", "ConcreteHeat", "1", "-", "-o", path}, hooks,
                     ReadAll(fs::path(WCTHRM_SAMPLES) / "ConcreteHeat.ini"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(seenFormat, wcthrm::calc::BookFormat::Pdf);
  // The document's title joins the dialog title and the tab title with " - ".
  EXPECT_EQ(seen.title, "砼组成材料加热和拌和物温度计算 - 砼出厂温度计算");
  EXPECT_EQ(seen, wcthrm::calc::TabBookDocument(seen.title,
                                                {"混凝土拌和物出厂温度T$h$＝30－0.5×-10",
                                                 "                      ＝35℃≤60℃", "可以。"}));
  EXPECT_EQ(ReadAll(path), std::string("%PDF-fake\0bytes", 15));
}

// Each bad command line gives status 2, nothing on standard output, and a message followed by the
// hint to try --help. The --format=HTML row shows that format names are matched case-sensitively.
TEST(Options, UsageErrors) {
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--format"}, "option '--format' needs a FORMAT"},
      {{"--format", "rtf", "ConcreteHeat", "0"},
       "unknown FORMAT 'rtf': markup, text, html, odt or pdf"},
      {{"--format=HTML", "ConcreteHeat", "0"}, "unknown FORMAT 'HTML'"},
      {{"--format", "text", "--format=html", "ConcreteHeat", "0"},
       "option '--format' is given twice"},
      {{"ConcreteHeat", "0", "-o"}, "option '-o' needs a FILE"},
      {{"-o", "a", "-o", "b", "ConcreteHeat", "0"}, "option '-o' is given twice"},
      {{"--format", "pdf", "ConcreteHeat", "0"}, "a book in pdf goes to a file: give -o FILE"},
      {{"--format", "odt", "-o", "-", "ConcreteHeat", "0"},
       "a book in odt goes to a file: give -o FILE"},
      {{"book"}, "expected book PROJECT"},
      {{"book", "a", "b"}, "expected book PROJECT"},
      {{"--utf8", "book", "a"}, "--utf8 is for an INPUT, not for a project book"},
      {{"book", "a", "--format", "pdf"}, "a book in pdf goes to a file: give -o FILE"},
  };
  for (const auto& c : cases) {
    const Ran r = Main(c.args, {});
    std::string args;
    for (const auto& a : c.args) args += a + " ";
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.out, "") << args;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << args << ": " << r.err;
    EXPECT_NE(r.err.find("Try 'wcthrm-calc --help'."), std::string::npos) << args;
  }
}

}  // namespace
