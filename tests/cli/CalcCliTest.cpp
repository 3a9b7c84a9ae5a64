// wcthrm-calc's contract: arguments, GBK or UTF-8 input, book or fault, exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "calc/ItemBooks.h"
#include "model/ItemKinds.h"
#include "support/Gbk.h"

namespace {

namespace fs = std::filesystem;

// Captured outcome of one run: the exit status and the full stdout and stderr bytes.
struct Result {
  int exit = -1;
  std::string out, err;
};

// Reads the whole file as bytes; a path that cannot be opened yields an empty string.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class CalcCli : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps concurrent test processes from sharing a directory.
    // TearDown removes it together with everything the tests wrote.
    dir_ = fs::temp_directory_path() / ("wcthrm_cli_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs wcthrm-calc with args; stdin from a file holding input when it is given.
  Result Run(const std::string& args, const std::string* input = nullptr) {
    // The command goes through the shell, so arguments are split on spaces. stdout and stderr are
    // redirected to files, which are read after the run.
    std::string command = std::string(WCTHRM_CALC) + " " + args;
    if (input) {
      // Input is written to a file and fed by redirection, so the tool's standard input is a
      // regular file; without input, stdin is inherited.
      std::ofstream(dir_ / "stdin", std::ios::binary) << *input;
      command += " < " + (dir_ / "stdin").string();
    }
    command += " > " + (dir_ / "out").string() + " 2> " + (dir_ / "err").string();
    Result r;
    int status = std::system(command.c_str());
    // A run killed by a signal keeps exit at -1, so it fails every exit check.
    r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadAll(dir_ / "out");
    r.err = ReadAll(dir_ / "err");
    return r;
  }

  // The shipped UTF-8 sample of kind as a GBK file, with one line replaced when asked.
  std::string GbkSample(const std::string& kind, const std::string& key = "",
                        const std::string& value = "") {
    // The replaced range runs up to the next '\n' and so takes any CR with it, which is why a CR
    // is written back: "\nKey=old\r\n" becomes "\nKey=new\r\n". The key must follow a newline, so
    // a key on the first line is not found.
    std::string text = ReadAll(fs::path(WCTHRM_SAMPLES) / (kind + ".ini"));
    if (!key.empty()) {
      size_t at = text.find("\n" + key + "=");
      EXPECT_NE(at, std::string::npos) << key;
      size_t end = text.find('\n', at + 1);
      text.replace(at + 1, end - at - 1, key + "=" + value + "\r");
    }
    // The key is part of the file name, so each altered sample gets its own file. The whole text
    // is converted to GBK before writing.
    const fs::path path = dir_ / (kind + "." + key + ".gbk.ini");
    std::ofstream(path, std::ios::binary) << wcthrm::ToGbk(text);
    return path.string();
  }

  fs::path dir_;
};

TEST_F(CalcCli, BookOfEveryTabFromGbkInput) {
  const struct {
    const char* kind;
    int tab;
    const char* book;
  } cases[] = {
      {"ConcreteHeat", 0,
       "耗热量Q＝4.2×1000×2.5×（45－（-5））×（1.2/0.8）\n       ＝787500 kJ/h\n"},
      {"ConcreteHeat", 1,
       "混凝土拌和物出厂温度T$h$＝30－0.5×-10\n                      ＝35℃≤60℃\n可以。\n"},
      {"ConcreteHeat", 2,
       "混凝土拌和物的理论温度T$0$＝[0.92×（300×5＋600×-5＋1300×-5）＋4.2×80×（150－0.03×600－"
       "0.01×1300）＋2.1×（0.03×600×-5＋0.01×1300×-5）－335×（0.03×600＋0.01×1300）]/"
       "[4.2×150＋0.92×（300＋600＋1300）]\n＝8.26℃\n"},
      {"ConcreteHeat", 3,
       "混凝土拌和物的出机温度T$1$＝20－0.16×（20－-10）\n                        ＝15.2 ℃\n"},
      {"ConcreteConserve", 0,
       "混凝土平均温度T$p$＝（0.5×20＋18＋16.5＋15＋13＋0.5×12）/5\n                ＝15.7℃\n"},
      {"ConcreteConserve", 1, "当量时间t$do$＝（20×24＋15×48＋8×72）/20\n           ＝88.8（h或d）\n"},
      {"DepthOfSoil", 0,
       "P＝30×5.5＋20×10\n ＝365\n冻结深度H＝2.5×（365#1/2#＋0.018×365）\n         ＝64.19cm\n"},
      {"DepthOfSoil", 1,
       "P＝31×8.5＋28×12.3＋31×6.2\n ＝800.1\n冻结深度H＝20×（0.004×800.1－10#-6#×800.1#2#）\n"
       "         ＝51.2cm\n"},
      {"DepthOfSoil", 2,
       "P＝500\n冻结深度H＝60×（0.004×500－10#-6#×500#2#）/2－0.5×10\n         ＝47.5cm\n"},
      {"DepthOfSoil", 3,
       "P＝30×7.5＋31×9\n ＝504\nH＝60×（0.004×504－10#-6#×504#2#）\n ＝105.72\n"
       "h＝（105.72－10×1.6＋5×2）/3.2\n ＝24.91cm\n"},
      {"TongTransitIrrigate", 0,
       "砼拌和物运输到浇筑时温度：\nT$2$＝17.3－（0.35×0.25＋0.032×3）×（17.3－（-3.7））\n ＝13.4465℃\n"},
      {"TongTransitIrrigate", 1,
       "砼浇筑成型完时温度：\nT$3$＝（0.96×2400×10＋2.5×50×（-5）＋0.48×100×3）/"
       "（0.96×2400＋2.5×50＋0.48×100）\n＝9.11℃\n"},
  };
  // With no --format and no -o the book is printed in mark-up, so subscripts and superscripts stay
  // as $..$ and #..#. Every tab must exit 0 with nothing on stderr.
  for (const auto& c : cases) {
    const std::string name = std::string(c.kind) + " tab " + std::to_string(c.tab);
    Result r = Run(std::string(c.kind) + " " + std::to_string(c.tab) + " " + GbkSample(c.kind));
    EXPECT_EQ(r.exit, 0) << name << ": " << r.err;
    EXPECT_EQ(r.out, c.book) << name;
    EXPECT_EQ(r.err, "") << name;
  }
}

TEST_F(CalcCli, FailedCheckPrintsMessageAndControl) {
  const struct {
    const char* kind;
    int tab;
    const char* key;
    const char* value;
    const char* message;
    const char* control;
  } cases[] = {
      {"ConcreteHeat", 0, "Clbr", "0", "请输入 0 (不包含) 到 10 (包含) 之间的实数！", "kxedtClbr"},
      {"TongTransitIrrigate", 1, "cf", "0",
       "表格中比热容必须为0（不包括）～10（包括）之间的数值！", "advsgTmpOfFinish(1,1)"},
  };
  // A failed check is exit 1, not an input error. The check's message goes to stdout and the
  // control it names goes to stderr; that control may be a grid cell such as
  // advsgTmpOfFinish(1,1).
  for (const auto& c : cases) {
    Result r = Run(std::string(c.kind) + " " + std::to_string(c.tab) + " " +
                   GbkSample(c.kind, c.key, c.value));
    EXPECT_EQ(r.exit, 1) << c.kind << " " << c.key;
    EXPECT_EQ(r.out, std::string(c.message) + "\n") << c.kind << " " << c.key;
    EXPECT_EQ(r.err, std::string(c.control) + "\n") << c.kind << " " << c.key;
  }
}

TEST_F(CalcCli, Utf8AndStandardInputAndKindInAnyCase) {
  const std::string utf8 = ReadAll(fs::path(WCTHRM_SAMPLES) / "DepthOfSoil.ini");
  // With no INPUT, or with INPUT "-", the file is read from standard input, and the kind name
  // matches in any case.
  Result fromStdin = Run("--utf8 depthofsoil 3", &utf8);
  EXPECT_EQ(fromStdin.exit, 0) << fromStdin.err;
  EXPECT_NE(fromStdin.out.find("h＝（105.72－10×1.6＋5×2）/3.2"), std::string::npos);
  Result dash = Run("--utf8 DEPTHOFSOIL 3 -", &utf8);
  EXPECT_EQ(dash.out, fromStdin.out);
  // The same UTF-8 text read as GBK loses its Chinese cell marks: the unknown layer is gone.
  Result asGbk = Run("DepthOfSoil 3", &utf8);
  // The wrong decoding shows as a failed check (exit 1), not as an input error (exit 2).
  EXPECT_EQ(asGbk.exit, 1);
}

TEST_F(CalcCli, UsageAndFileErrorsExitTwo) {
  const std::string corrupt = "[ConcreteConserve information]\r\nMyTimes=abc\r\n";
  const struct {
    const char* args;
    const std::string* input;
    const char* says;
  } cases[] = {
      {"", nullptr, "expected KIND TAB"},
      {"ConcreteHeat", nullptr, "expected KIND TAB"},
      {"Nothing 0 x", nullptr, "unknown KIND 'Nothing'"},
      {"ConcreteHeat 4 x", nullptr, "must be 0 to 3"},
      {"ConcreteHeat -1 x", nullptr, "unknown option '-1'"},
      {"ConcreteHeat one x", nullptr, "must be 0 to 3"},
      {"ConcreteHeat 0 /no/such/file", nullptr, "cannot read '/no/such/file'"},
      {"ConcreteHeat 0 a b", nullptr, "expected KIND TAB"},
      {"--bogus ConcreteHeat 0", nullptr, "unknown option '--bogus'"},
      {"ConcreteConserve 0", &corrupt,
       "wcthrm-calc: standard input: 'MyTimes' in [ConcreteConserve information]: 'abc' is not "
       "an integer\n"},
  };
  // Every usage or file error exits 2 with nothing on stdout, and only part of stderr is matched.
  // "-1" is taken as an option rather than a tab, while "one" is a bad tab. Standard input is
  // named as such in the message.
  for (const auto& c : cases) {
    Result r = Run(c.args, c.input);
    EXPECT_EQ(r.exit, 2) << c.args;
    EXPECT_EQ(r.out, "") << c.args;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
  }
}

// A value that does not convert must never yield a book from the item's built-in values.
TEST_F(CalcCli, ValueThatDoesNotConvertIsAnInputError) {
  const struct {
    const char* kind;
    int tab;
    const char* key;
    const char* value;
    const char* says;
  } cases[] = {
      {"ConcreteHeat", 0, "Clbr", "4,2", "'Clbr' in [ConcreteHeat information]: '4,2' is not a number"},
      {"ConcreteHeat", 1, "Yll", "2.5x", "'Yll' in [ConcreteHeat information]: '2.5x' is not a number"},
      {"ConcreteConserve", 0, "MyTemp", "1e999",
       "'MyTemp' in [ConcreteConserve information]: '1e999' is not a number"},
      {"ConcreteConserve", 1, "CalTime", "maybe",
       "'CalTime' in [ConcreteConserve information]: 'maybe' is not True or False"},
      {"DepthOfSoil", 0, "Djxs1", "2..5", "'Djxs1' in [DepthOfSoil information]: '2..5' is not a number"},
      {"DepthOfSoil", 3, "Count4", "99999",
       "'Count4' in [DepthOfSoil information]: '99999' is more than the 10000 rows a table may have"},
      {"TongTransitIrrigate", 0, "Cjwd", "0x10",
       "'Cjwd' in [TongTransitIrrigate information]: '0x10' is not a number"},
      {"TongTransitIrrigate", 0, "Yzcs", "2.5",
       "'Yzcs' in [TongTransitIrrigate information]: '2.5' is not an integer"},
  };
  // A value that does not convert is an input error, exit 2, reported by key and section after the
  // INPUT path. "1e999" is refused like text, being beyond double's range, and Yzcs needs an
  // integer.
  for (const auto& c : cases) {
    const std::string path = GbkSample(c.kind, c.key, c.value);
    Result r = Run(std::string(c.kind) + " " + std::to_string(c.tab) + " " + path);
    EXPECT_EQ(r.exit, 2) << c.key;
    EXPECT_EQ(r.out, "") << c.key;
    EXPECT_EQ(r.err, "wcthrm-calc: '" + path + "': " + c.says + "\n") << c.key;
  }
}

TEST_F(CalcCli, InputThatCannotServeIsRefusedWithItsReason) {
  const std::string heat = GbkSample("ConcreteHeat");
  fs::create_directories(dir_ / "folder");
  const fs::path huge = dir_ / "huge.ini";
  std::ofstream(huge, std::ios::binary) << "[DepthOfSoil information]\r\n";
  // 64 << 20 is 67108864, so the file is one byte over the limit; the valid section header at its
  // start does not save it.
  fs::resize_file(huge, (std::uintmax_t{64} << 20) + 1);  // sparse: nothing is written
  const struct {
    const char* name;
    std::string args;
    std::string says;
  } cases[] = {
      {"other kind's file", "DepthOfSoil 0 " + heat,
       "wcthrm-calc: no section [DepthOfSoil information] in '" + heat + "'\n"},
      {"empty input", "DepthOfSoil 0 -",
       "wcthrm-calc: no section [DepthOfSoil information] in standard input\n"},
      {"folder", "ConcreteHeat 0 " + (dir_ / "folder").string(),
       "wcthrm-calc: cannot read '" + (dir_ / "folder").string() + "': Is a directory\n"},
      {"above 64 MiB", "DepthOfSoil 0 " + huge.string(),
       "wcthrm-calc: '" + huge.string() + "' is larger than the 64 MiB an INPUT may hold\n"},
  };
  const std::string empty;
  for (const auto& c : cases) {
    // Every case gets an empty standard input. Only "empty input" reads it, and an empty input is
    // reported as lacking the kind's section.
    Result r = Run(c.args, &empty);
    EXPECT_EQ(r.exit, 2) << c.name;
    EXPECT_EQ(r.out, "") << c.name;
    EXPECT_EQ(r.err, c.says) << c.name;
  }
}

TEST_F(CalcCli, Utf8ByteOrderMarkIsSkipped) {
  const std::string utf8 = ReadAll(fs::path(WCTHRM_SAMPLES) / "ConcreteHeat.ini");
  // The three bytes are the UTF-8 byte order mark; the book must come out the same as without it.
  const std::string marked = "\xEF\xBB\xBF" + utf8;
  Result plain = Run("--utf8 ConcreteHeat 0", &utf8);
  Result withMark = Run("--utf8 ConcreteHeat 0", &marked);
  EXPECT_EQ(withMark.exit, 0) << withMark.err;
  EXPECT_EQ(withMark.out, plain.out);
  EXPECT_NE(plain.out.find("787500"), std::string::npos);
}

// A result printed in full comes from the texts in extended precision: an exact decimal result
// prints without a stray last digit of a first rounding to double.
TEST_F(CalcCli, FullResultsCarryNoStrayDigit) {
  const std::string input =
      "[TongTransitIrrigate information]\nCjwd=43.9\nWdssxs=0.17\nYsdjzdsj=3\nYzcs=3\nHjwd=-29\n";
  Result r = Run("--utf8 TongTransitIrrigate 0", &input);
  EXPECT_EQ(r.exit, 0) << r.err;
  // Worked: 43.9－（3×0.17＋0.032×3）×（43.9＋29） = 43.9 − 0.606×72.9 = 43.9 − 44.1774 = −0.2774,
  // printed in full with no stray digit.
  EXPECT_EQ(r.out,
            "砼拌和物运输到浇筑时温度：\nT$2$＝43.9－（3×0.17＋0.032×3）×（43.9－（-29））\n"
            " ＝-0.2774℃\n");
}

// The period table's cells are numbers by the ordinary conversion: "+5", ".5" and "1e2" are,
// and a text that does not convert gets the cell's own message.
TEST_F(CalcCli, PeriodCellsTakeEveryNumberTheConversionTakes) {
  const struct {
    const char* name;
    const char* key;
    const char* value;
    int exit;
    const char* out;
  } cases[] = {
      {"signed duration", "slDlwdsj1", "+24", 0,
       "当量时间t$do$＝（20×+24＋15×48＋8×72）/20\n           ＝88.8（h或d）\n"},
      {"duration without a leading digit", "slDlwdsj3", ".25", 0,
       "当量时间t$do$＝（20×24＋15×.25＋8×72）/20\n           ＝52.99（h或d）\n"},
      {"duration with an exponent", "slDlwdsj5", "1e2", 0,
       "当量时间t$do$＝（20×24＋15×48＋8×1e2）/20\n           ＝100（h或d）\n"},
      {"temperature with a sign", "slDlwdsj2", "+15", 0,
       "当量时间t$do$＝（20×24＋+15×48＋8×72）/20\n           ＝88.8（h或d）\n"},
      {"no number", "slDlwdsj1", "2-4", 1, "时间ti（h或d）必须为 0 (不包含) 到 10000 (包含) 之间的实数！\n"},
      {"lone sign", "slDlwdsj0", "-", 1, "平均温度Tpi必须为 5 (包含) 到 80 (包含) 之间的实数！\n"},
  };
  // The sample gives （20×24＋15×48＋8×72）/20 = 1776/20 = 88.8. ".25" makes it 1059.75/20 = 52.9875,
  // printed 52.99, and "1e2" gives 2000/20 = 100. A cell keeps its text as written inside the
  // formula. A cell that does not convert fails its check with exit 1, unlike the input values of
  // the previous test, which exit 2.
  for (const auto& c : cases) {
    Result r = Run("ConcreteConserve 1 " + GbkSample("ConcreteConserve", c.key, c.value));
    EXPECT_EQ(r.exit, c.exit) << c.name << ": " << r.err;
    EXPECT_EQ(r.out, c.out) << c.name;
  }
}

TEST_F(CalcCli, HelpDescribesTheContract) {
  // Help exits 0 and names both command forms, every format and each kind with its tab range. Its
  // last lines must be exactly the kind list in the order ConcreteHeat, ConcreteConserve,
  // DepthOfSoil, TongTransitIrrigate.
  Result r = Run("--help");
  EXPECT_EQ(r.exit, 0);
  for (const char* part : {"wcthrm-calc [--utf8] [--format FORMAT] [-o FILE] KIND TAB [INPUT]",
                           "wcthrm-calc book PROJECT [--format FORMAT] [-o FILE]",
                           "advsgTmpOfFinish(1,1)", "markup", "text", "html", "odt", "pdf",
                           "ConcreteHeat (TAB 0 to 3)", "TongTransitIrrigate (TAB 0 to 1)"})
    EXPECT_NE(r.out.find(part), std::string::npos) << part;
  // scripts/run.sh reads the kinds from the end of the help.
  EXPECT_TRUE(
      r.out.ends_with("Kinds and their tabs:\n  ConcreteHeat (TAB 0 to 3)\n"
                      "  ConcreteConserve (TAB 0 to 1)\n  DepthOfSoil (TAB 0 to 3)\n"
                      "  TongTransitIrrigate (TAB 0 to 1)\n"));
}

// ---- Formats and files ----

// The sample book of ConcreteHeat tab 1 has a subscript (T$h$) and DepthOfSoil tab 1 a
// superscript (10#-6#).
struct FormatCase {
  const char* name;
  const char* args;  // options before KIND TAB INPUT
  bool toFile;       // -o FILE with FILE's name ending `extension`
  const char* extension;
  // Receives the book, read from stdout or from FILE, and the case name for failure messages.
  std::function<void(const std::string& book, const std::string& name)> check;
};

const std::string kHeatMarkup =
    "混凝土拌和物出厂温度T$h$＝30－0.5×-10\n                      ＝35℃≤60℃\n可以。\n";
// The same lines as kHeatMarkup with the dollar marks removed: the text format drops the
// subscript.
const std::string kHeatText =
    "混凝土拌和物出厂温度Th＝30－0.5×-10\n                      ＝35℃≤60℃\n可以。\n";

// The HTML title joins the item's caption and the tab's caption with " - ", and no mark-up dollar
// may be left in the page.
void IsHtml(const std::string& book, const std::string& name) {
  EXPECT_TRUE(book.starts_with("<!DOCTYPE html>")) << name;
  EXPECT_NE(book.find("<title>砼组成材料加热和拌和物温度计算 - 砼出厂温度计算</title>"),
            std::string::npos)
      << name;
  EXPECT_NE(book.find(">h</sub>"), std::string::npos) << name;
  EXPECT_NE(book.find("出厂温度T<sub"), std::string::npos) << name;
  EXPECT_NE(book.find("可以。"), std::string::npos) << name;
  EXPECT_EQ(book.find('$'), std::string::npos) << name;
  EXPECT_TRUE(book.ends_with("</html>")) << name;
}

void IsOdt(const std::string& book, const std::string& name) {
  // An ODT file is a zip archive: it starts with the zip local file header signature and holds the
  // OpenDocument text mime type.
  EXPECT_TRUE(book.starts_with("PK\x03\x04")) << name;
  EXPECT_NE(book.find("application/vnd.oasis.opendocument.text"), std::string::npos) << name;
}

void IsPdf(const std::string& book, const std::string& name) {
  EXPECT_TRUE(book.starts_with("%PDF-")) << name;
  // rfind only checks that the end marker occurs somewhere, not that it is last.
  EXPECT_NE(book.rfind("%%EOF"), std::string::npos) << name;
}

TEST_F(CalcCli, EveryFormatOfOneTab) {
  // is(want) builds a check for an exact book; the other checks test structure only.
  auto is = [](const std::string& want) {
    return
        [want](const std::string& book, const std::string& name) { EXPECT_EQ(book, want) << name; };
  };
  const FormatCase cases[] = {
      {"default", "", false, "", is(kHeatMarkup)},
      {"markup", "--format markup", false, "", is(kHeatMarkup)},
      {"text", "--format text", false, "", is(kHeatText)},
      {"html", "--format html", false, "", IsHtml},
      {"markup file", "--format markup", true, ".out", is(kHeatMarkup)},
      {"text file", "--format text", true, ".out", is(kHeatText)},
      {"html file", "--format=html", true, ".out", IsHtml},
      {"odt file", "--format odt", true, ".out", IsOdt},
      {"pdf file", "--format pdf", true, ".out", IsPdf},
      // Without --format, FILE's extension gives the format.
      {".txt", "", true, ".txt", is(kHeatText)},
      {".TXT", "", true, ".TXT", is(kHeatText)},
      {".html", "", true, ".html", IsHtml},
      {".htm", "", true, ".htm", IsHtml},
      {".odt", "", true, ".odt", IsOdt},
      {".Pdf", "", true, ".Pdf", IsPdf},
      {"other extension", "", true, ".book", is(kHeatMarkup)},
      {"no extension", "", true, "", is(kHeatMarkup)},
      // --format wins over the extension.
      {"text as .pdf", "--format text", true, ".pdf", is(kHeatText)},
      {"-o - is standard output", "-o -", false, "", is(kHeatMarkup)},
      {"-o - in text", "-o - --format text", false, "", is(kHeatText)},
  };
  const std::string input = GbkSample("ConcreteHeat");
  for (const auto& c : cases) {
    // Removing the file first keeps a book left by an earlier case from passing this one.
    const fs::path file = dir_ / (std::string("book") + c.extension);
    fs::remove(file);
    std::string args = c.args;
    if (c.toFile) args += " -o " + file.string();
    Result r = Run(args + " ConcreteHeat 1 " + input);
    EXPECT_EQ(r.exit, 0) << c.name << ": " << r.err;
    if (c.toFile) {
      EXPECT_EQ(r.out, "") << c.name;
      ASSERT_TRUE(fs::exists(file)) << c.name;
      c.check(ReadAll(file), c.name);
    } else {
      c.check(r.out, c.name);
    }
  }
}

TEST_F(CalcCli, SuperscriptInText) {
  Result r =
      Run("--utf8 --format text DepthOfSoil 1 " + std::string(WCTHRM_SAMPLES) + "/DepthOfSoil.ini");
  EXPECT_EQ(r.exit, 0) << r.err;
  // In text, scripts are flattened: 10#-6# becomes 10-6 and 800.1#2# becomes 800.12, so the
  // squared value reads as one number.
  EXPECT_EQ(r.out,
            "P＝31×8.5＋28×12.3＋31×6.2\n ＝800.1\n冻结深度H＝20×（0.004×800.1－10-6×800.12）\n"
            "         ＝51.2cm\n");
  Result html =
      Run("--utf8 --format html DepthOfSoil 1 " + std::string(WCTHRM_SAMPLES) + "/DepthOfSoil.ini");
  EXPECT_NE(html.out.find(">-6</sup>×800.1<sup"), std::string::npos) << html.out;
}

TEST_F(CalcCli, BinaryFormatsNeedAFile) {
  // "-o -" means standard output, so ODT and PDF are refused with it too, in either option order.
  for (const char* args :
       {"--format odt", "--format pdf", "--format pdf -o -", "-o - --format odt"}) {
    Result r = Run(std::string(args) + " ConcreteHeat 1 " + GbkSample("ConcreteHeat"));
    EXPECT_EQ(r.exit, 2) << args;
    EXPECT_EQ(r.out, "") << args;
    EXPECT_NE(r.err.find("goes to a file: give -o FILE"), std::string::npos)
        << args << ": " << r.err;
  }
}

TEST_F(CalcCli, FailedCheckWritesNoFile) {
  // Clbr=0 fails its check, so no file is created in any format, even though each format would be
  // chosen from the name.
  const std::string input = GbkSample("ConcreteHeat", "Clbr", "0");
  for (const char* name : {"book.txt", "book.pdf", "book.odt", "book.html"}) {
    const fs::path file = dir_ / name;
    Result r = Run("-o " + file.string() + " ConcreteHeat 0 " + input);
    EXPECT_EQ(r.exit, 1) << name;
    EXPECT_EQ(r.out, "请输入 0 (不包含) 到 10 (包含) 之间的实数！\n") << name;
    EXPECT_EQ(r.err, "kxedtClbr\n") << name;
    EXPECT_FALSE(fs::exists(file)) << name;
  }
}

// A FILE that cannot be written: exit 2 with the reason, and an old file as it was.
TEST_F(CalcCli, UnwritableFileKeepsTheOldOne) {
  const std::string input = GbkSample("ConcreteHeat");
  const fs::path readOnly = dir_ / "kept.txt";
  std::ofstream(readOnly, std::ios::binary) << "old book\n";
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::create_directories(dir_ / "folder.pdf");
  std::ofstream(dir_ / "plain", std::ios::binary) << "x";
  const struct {
    const char* name;
    fs::path file;
    std::string reason;
  } cases[] = {
      {"read-only file", readOnly, "the file is read-only"},
      {"read-only file as pdf", readOnly, "the file is read-only"},
      {"a folder", dir_ / "folder.pdf", "Is a directory"},
      {"below a file", dir_ / "plain" / "book.html", "Not a directory"},
  };
  for (const auto& c : cases) {
    // Cases whose name ends in "pdf" add --format pdf, so the read-only target is also tried
    // through the PDF writer. "a folder" gets PDF from its .pdf name instead.
    const std::string format = std::string(c.name).ends_with("pdf") ? "--format pdf " : "";
    Result r = Run(format + "-o " + c.file.string() + " ConcreteHeat 0 " + input);
    EXPECT_EQ(r.exit, 2) << c.name;
    EXPECT_EQ(r.out, "") << c.name;
    EXPECT_TRUE(r.err.starts_with("wcthrm-calc: cannot write '" + c.file.string() + "': "))
        << c.name << ": " << r.err;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.name << ": " << r.err;
  }
  // Each refused write leaves its target untouched: the old bytes, the folder, and the plain file
  // that blocked the path.
  EXPECT_EQ(ReadAll(readOnly), "old book\n");
  EXPECT_TRUE(fs::is_directory(dir_ / "folder.pdf"));
  EXPECT_EQ(ReadAll(dir_ / "plain"), "x");
  // Nothing is left behind beside the target.
  for (const auto& entry : fs::directory_iterator(dir_))
    EXPECT_EQ(entry.path().filename().string().find(".~"), std::string::npos) << entry.path();
}

// -o naming the file the book is made from would destroy it: refused.
TEST_F(CalcCli, BookNeverReplacesItsSource) {
  const std::string input = GbkSample("ConcreteHeat");
  const std::string inputBytes = ReadAll(input);
  fs::create_symlink(input, dir_ / "link.txt");
  // The link reaches the input under another name. The tool must see through it and refuse with
  // exit 2, leaving the input's bytes unchanged.
  Result r = Run("-o " + (dir_ / "link.txt").string() + " ConcreteHeat 0 " + input);
  EXPECT_EQ(r.exit, 2);
  EXPECT_EQ(r.err, "wcthrm-calc: -o '" + (dir_ / "link.txt").string() +
                       "' is the INPUT itself: the book would replace it\n");
  EXPECT_EQ(ReadAll(input), inputBytes);

  const fs::path project = dir_ / "p.wcthrm";
  fs::copy_file(fs::path(WCTHRM_SAMPLES) / "winter-construction.wcthrm", project);
  const std::string projectBytes = ReadAll(project);
  // The project form makes the same check against PROJECT.
  Result book = Run("book " + project.string() + " -o " + project.string());
  EXPECT_EQ(book.exit, 2);
  EXPECT_EQ(book.err, "wcthrm-calc: -o '" + project.string() +
                          "' is the PROJECT itself: the book would replace it\n");
  EXPECT_EQ(ReadAll(project), projectBytes);
}

// A good FILE is replaced whole.
TEST_F(CalcCli, FileIsReplaced) {
  const fs::path file = dir_ / "book.txt";
  // The old file is far longer than the book, so any leftover tail would show in the comparison.
  std::ofstream(file, std::ios::binary) << std::string(100000, 'x');
  Result r = Run("-o " + file.string() + " ConcreteHeat 1 " + GbkSample("ConcreteHeat"));
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(ReadAll(file), kHeatText);
}

// ---- Project books ----

std::string ItemCaption(wcthrm::ItemKind kind) { return wcthrm::InfoOf(kind).caption; }

// The sample project's items hold the values of samples/<kind>.ini, so its book holds, under
// each item's caption, each tab's caption followed by the lines that tab's own run prints.
TEST_F(CalcCli, BookOfTheSampleProject) {
  const std::string project = std::string(WCTHRM_SAMPLES) + "/winter-construction.wcthrm";
  Result r = Run("book " + project + " --format text");
  ASSERT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(r.err, "");  // no progress for four items
  const std::string& book = r.out;
  EXPECT_TRUE(book.starts_with("冬期施工计算示例\n")) << book;
  EXPECT_EQ(book.find("回收站"), std::string::npos);
  // Each item's part: from its caption to the next item's.
  std::vector<std::pair<size_t, wcthrm::ItemKind>> items;
  for (const auto& books : wcthrm::calc::AllKindBooks()) {
    // Each kind's caption, framed by newlines, must occur exactly once. Sorting by offset then
    // gives the items in book order, whatever the order of AllKindBooks.
    const std::string caption = "\n" + ItemCaption(books.kind) + "\n";
    const size_t at = book.find(caption);
    ASSERT_NE(at, std::string::npos) << caption;
    EXPECT_EQ(book.find(caption, at + 1), std::string::npos) << caption;
    items.push_back({at, books.kind});
  }
  std::sort(items.begin(), items.end());
  for (size_t i = 0; i < items.size(); ++i) {
    const wcthrm::calc::KindBooks& books = wcthrm::calc::BooksOf(items[i].second);
    // A part ends one past the next item's offset, so it keeps the newline before the next
    // caption; the last part runs to the end of the book.
    const size_t end = i + 1 < items.size() ? items[i + 1].first + 1 : book.size();
    const std::string part = book.substr(items[i].first, end - items[i].first);
    const std::string name = wcthrm::InfoOf(books.kind).name;
    size_t at = 0;
    for (int tab = 0; tab < books.Tabs(); ++tab) {
      const std::string caption = std::string("\n") + books.tabCaptions[tab] + "\n";
      // Tabs are searched from the previous caption onward, so they must appear in tab order.
      at = part.find(caption, at);
      ASSERT_NE(at, std::string::npos) << name << " " << caption;
      // A tab's expected lines are the single-tab run on the same sample, in the UTF-8 text
      // format.
      Result one = Run("--utf8 --format text " + name + " " + std::to_string(tab) + " " +
                       WCTHRM_SAMPLES + "/" + name + ".ini");
      ASSERT_EQ(one.exit, 0) << name << " " << tab << ": " << one.err;
      // The tab's lines follow its caption, one after the other.
      const std::string lines = caption + one.out;
      EXPECT_EQ(part.compare(at, lines.size(), lines), 0) << name << " " << tab << ":\n"
                                                          << part.substr(at) << "\nexpected:\n"
                                                          << lines;
      at += caption.size();
    }
  }
  // The other formats of the same book.
  Result markup = Run("book " + project);
  EXPECT_EQ(markup.exit, 0) << markup.err;
  EXPECT_NE(markup.out.find("\n混凝土拌和物出厂温度T$h$＝30－0.5×-10\n"), std::string::npos);
  Result html = Run("book " + project + " --format html");
  EXPECT_NE(html.out.find("<title>冬期施工计算示例</title>"), std::string::npos);
  // Each extension picks its format. The 1000-byte floor only checks that a substantial book was
  // written.
  for (const char* extension : {".pdf", ".odt", ".html", ".txt"}) {
    const fs::path file = dir_ / (std::string("project") + extension);
    Result toFile = Run("book " + project + " -o " + file.string());
    EXPECT_EQ(toFile.exit, 0) << extension << ": " << toFile.err;
    EXPECT_EQ(toFile.out, "") << extension;
    EXPECT_GT(fs::file_size(file), 1000u) << extension;
  }
  // The .txt file holds exactly the text book printed on stdout earlier.
  EXPECT_EQ(ReadAll(dir_ / "project.txt"), book);
}

// A project file as wcthrm-host writes it (see tests/host/ProjectFileTest.cpp).
std::string ProjectJson(const std::string& children) {
  // The first top-level node, typeId 2, holds the given children. The second, typeId 1 and
  // captioned as the bin, holds a node the book must leave out.
  return R"({
  "format": "wcthrm-project",
  "version": 1,
  "nodes": [
    {
      "typeId": 2,
      "values": [ { "name": "caption", "type": "text", "value": "试验项目" } ],
      "children": [ )" +
         children + R"( ]
    },
    {
      "typeId": 1,
      "values": [ { "name": "caption", "type": "text", "value": "回收站" } ],
      "children": [
        { "typeId": 999, "values": [ { "name": "caption", "type": "text", "value": "删掉的" } ], "children": [] }
      ]
    }
  ]
}
)";
}

// values is spliced in after the caption entry, so it must begin with a comma.
std::string JsonNode(int typeId, const std::string& caption, const std::string& values = "") {
  return R"({ "typeId": )" + std::to_string(typeId) +
         R"(, "values": [ { "name": "caption", "type": "text", "value": ")" + caption + R"(" })" +
         values + R"( ], "children": [] })";
}

TEST_F(CalcCli, BookListsNodesItCannotComputeAndFailingChecks) {
  // A typeId 3 node wraps one of typeId 100 whose Clbr is 0; the sibling's typeId 999 is not an
  // item kind.
  const std::string folder =
      R"({ "typeId": 3, "values": [ { "name": "caption", "type": "text", "value": "文件夹" } ], "children": [ )" +
      JsonNode(100, "坏的加热", R"(, { "name": "Clbr", "type": "double", "value": "0" })") + " ] }";
  const fs::path project = dir_ / "odd.wcthrm";
  std::ofstream(project, std::ios::binary)
      << ProjectJson(JsonNode(999, "外来节点") + ", " + folder);
  Result r = Run("book " + project.string() + " --format text");
  // Unknown nodes and failing checks are written into the book, so the run still exits 0.
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(r.out.starts_with(
      "试验项目\n\n外来节点\n该节点不是计算项目（类型标识 999），无法计算。\n\n坏的加热\n"))
      << r.out;
  EXPECT_NE(r.out.find("\n材料加热计算\n请输入 0 (不包含) 到 10 (包含) 之间的实数！\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("文件夹"), std::string::npos) << "folders are looked through";
  EXPECT_EQ(r.out.find("删掉的"), std::string::npos) << "the bin is left out";
}

TEST_F(CalcCli, ProgressOfALargeBook) {
  std::string children;
  // Sixty items cycle through type ids 100 to 103.
  for (int i = 0; i < 60; ++i)
    children += (i ? ", " : "") + JsonNode(100 + i % 4, "项目" + std::to_string(i));
  const fs::path project = dir_ / "large.wcthrm";
  std::ofstream(project, std::ios::binary) << ProjectJson(children);
  Result r = Run("book " + project.string() + " -o " + (dir_ / "large.html").string());
  EXPECT_EQ(r.exit, 0) << r.err;
  std::string expected;
  // Progress comes every 6 nodes, so 60 nodes give ten lines, from 6 to 60; the four-item sample
  // gave none.
  for (int done = 6; done <= 60; done += 6)
    expected += "wcthrm-calc: booked " + std::to_string(done) + " of 60 nodes\n";
  EXPECT_EQ(r.err, expected);
  EXPECT_NE(ReadAll(dir_ / "large.html").find("项目59"), std::string::npos);
}

TEST_F(CalcCli, ProjectThatCannotBeReadExitsTwo) {
  const fs::path corrupt = dir_ / "corrupt.wcthrm";
  std::ofstream(corrupt, std::ios::binary) << "{ \"format\": \"wcthrm-project\", ";
  const fs::path other = dir_ / "other.wcthrm";
  std::ofstream(other, std::ios::binary) << "[1, 2]";
  const fs::path out = dir_ / "book.txt";
  const struct {
    const char* name;
    std::string path;
    std::string says;
  } cases[] = {
      {"missing", (dir_ / "none.wcthrm").string(),
       "wcthrm-calc: cannot read '" + (dir_ / "none.wcthrm").string() + "': "},
      {"corrupt", corrupt.string(), "wcthrm-calc: '" + corrupt.string() + "': "},
      {"not a project", other.string(), "wcthrm-calc: '" + other.string() + "': "},
      {"a folder", dir_.string(), "wcthrm-calc: "},
  };
  // Each unreadable project exits 2 and writes no book. Only the start of the message is fixed,
  // because the reason comes from the reader or the system.
  for (const auto& c : cases) {
    Result r = Run("book " + c.path + " -o " + out.string());
    EXPECT_EQ(r.exit, 2) << c.name;
    EXPECT_EQ(r.out, "") << c.name;
    EXPECT_TRUE(r.err.starts_with(c.says)) << c.name << ": " << r.err;
    // The only newline is the last byte, so the error is exactly one line.
    EXPECT_TRUE(r.err.ends_with("\n") && r.err.find('\n') == r.err.size() - 1)
        << c.name << ": " << r.err;
    EXPECT_FALSE(fs::exists(out)) << c.name;
  }
}

}  // namespace
