// The library's project books through IKxBookMaker, as a host that is no Qt program reaches
// them: loaded with dlopen, the public header only. The items hold the shipped sample values.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LoadedLibrary.h"
#include "wcthrm/wcthrm.h"

namespace {

namespace fs = std::filesystem;

using hostside::ErrorWindow;
using hostside::Host;

// A file that cannot be opened yields an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The four kinds' sample values as the host folder's saved defaults.
std::string SampleDefaults() {
  // Each kind's file is joined with a CRLF after it, so the sections never run together.
  std::string all;
  for (const char* kind :
       {"ConcreteHeat", "ConcreteConserve", "DepthOfSoil", "TongTransitIrrigate"})
    all += ReadFile(fs::path(WCTHRM_SAMPLES) / (std::string(kind) + ".ini")) + "\r\n";
  return all;
}

// A node of the host's own: the library must never take it for one of its nodes.
struct HostNode final : IKxObj {
  // Every method gives an inert value, yet GetTypeId and GetInnerIndex look like a heating item,
  // so a node must be rejected for not being the manager's own, not for its values.
  KxResult KX_CALL QueryInterface(const KxGuid*, void** out) override {
    if (out) *out = nullptr;
    return KX_E_NOINTERFACE;
  }
  int32_t KX_CALL AddRef() override { return -1; }
  int32_t KX_CALL Release() override { return -1; }
  void KX_CALL ReservedCall(int32_t) override {}
  int32_t KX_CALL GetIndex() override { return 1; }
  void KX_CALL SetIndex(int32_t) override {}
  int32_t KX_CALL GetP_index() override { return 0; }
  void KX_CALL SetP_index(int32_t) override {}
  void KX_CALL GetCaption(const char** out) override { *out = "host node"; }
  void KX_CALL SetCaption(const char*) override {}
  KxBool KX_CALL GetDeleted() override { return 0; }
  void KX_CALL SetDeleted(KxBool) override {}
  KxBool KX_CALL GetModified() override { return 0; }
  void KX_CALL SetModified(KxBool) override {}
  int32_t KX_CALL GetTypeId() override { return 100; }  // claims to be a heating item
  void KX_CALL SetTypeId(int32_t) override {}
  int32_t KX_CALL GetInnerIndex() override { return 0; }  // and to have a listed number
  void KX_CALL CloneNode(IKxObj** out) override { *out = nullptr; }
  IKxValueList* KX_CALL GetValueList() override { return nullptr; }
  KxBool KX_CALL ReadFromList() override { return 0; }
  KxBool KX_CALL WriteToList() override { return 0; }
  KxBool KX_CALL GetIsScheme() override { return 0; }
  void KX_CALL SetIsScheme(KxBool) override {}
  KxBool KX_CALL GetInnerDel() override { return 0; }
  void KX_CALL SetInnerDel(KxBool) override {}
  void KX_CALL SetPrjName(const uint8_t*) override {}
};

// A library loaded with the sample values, its manager and book maker, and a folder for books.
struct Session {
  // Declared first, so it is destroyed after host, which may still report into it while unloading.
  ErrorWindow window;  // outlives the library
  Host host{hostside::kKindsConfig, SampleDefaults()};
  IKxPrjMgr* mgr = nullptr;
  IKxBookMaker* maker = nullptr;
  // The process id keeps concurrent test processes out of each other's folders.
  fs::path folder = fs::temp_directory_path() / ("wcthrm_book_" + std::to_string(::getpid()));

  Session() {
    fs::remove_all(folder);
    fs::create_directories(folder);
    // When the library did not load, mgr and maker stay null; each test asserts them before use.
    if (!host.loaded()) return;
    mgr = host.Connect(window);
    void* found = nullptr;
    if (mgr && mgr->QueryInterface(&IID_IKxBookMaker, &found) == KX_S_OK)
      maker = static_cast<IKxBookMaker*>(found);
  }
  ~Session() {
    std::error_code ec;
    // kept.txt is read-only after the failed-save test; restoring its rights first lets remove_all
    // delete it, and the error_code overloads keep the destructor from throwing.
    fs::permissions(folder / "kept.txt", fs::perms::owner_all, ec);
    fs::remove_all(folder, ec);
  }

  IKxObj* Item(int32_t typeId, const char* caption) {
    IKxObj* item = nullptr;
    mgr->CreateItem(&item, typeId);
    if (item) item->SetCaption(caption);
    return item;
  }

  // The book as saved in format; "<not saved>" when SaveBook failed.
  std::string Saved(int32_t format, const char* name = "book") {
    const fs::path path = folder / name;
    // A non-null sentinel, so a successful save that leaves the reason untouched fails the check
    // below.
    const char* error = reinterpret_cast<const char*>(1);
    if (!maker->SaveBook(path.c_str(), format, &error)) return "<not saved>";
    EXPECT_EQ(error, nullptr);
    return ReadFile(path);
  }
};

// Each text in the order given, each after the one before.
::testing::AssertionResult InOrder(const std::string& text, const std::vector<std::string>& parts) {
  // Each search resumes just past the previous match, so a repeated text must occur once for each
  // time it is listed.
  size_t at = 0;
  for (const std::string& part : parts) {
    const size_t found = text.find(part, at);
    if (found == std::string::npos)
      return ::testing::AssertionFailure()
             << "'" << part << "' missing after byte " << at << " of:\n"
             << text;
    at = found + part.size();
  }
  return ::testing::AssertionSuccess();
}

TEST(BookMaker, FoundOnTheManagerItsQueriesLeadBack) {
  Session s;
  ASSERT_TRUE(s.host.loaded()) << dlerror();
  ASSERT_NE(s.maker, nullptr);
  void* out = nullptr;
  EXPECT_EQ(s.mgr->QueryInterface(&IID_IKxBookMaker, &out), KX_S_OK);
  // The maker's own queries lead back to the manager, and both unknown-interface and counting
  // answers are checked.
  EXPECT_EQ(out, s.maker);  // the same one each time
  EXPECT_EQ(s.maker->QueryInterface(&IID_IKxPrjMgr, &out), KX_S_OK);
  EXPECT_EQ(out, s.mgr);
  EXPECT_EQ(s.maker->QueryInterface(&IID_IKxUnknown, &out), KX_S_OK);
  EXPECT_EQ(out, s.maker);
  // The maker refuses an interface it does not implement and clears out.
  EXPECT_EQ(s.maker->QueryInterface(&IID_IKxObj, &out), KX_E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(s.maker->AddRef(), -1);
  EXPECT_EQ(s.maker->Release(), -1);
}

TEST(BookMaker, ABookListsEveryItemWithItsTabsAndSaysWhatCannotBeComputed) {
  Session s;
  ASSERT_NE(s.maker, nullptr) << dlerror();
  const struct {
    int32_t typeId;
    const char* caption;
    std::vector<std::string> tabs;
  } kinds[] = {
      {100, "heating", {"材料加热计算", "砼出厂温度计算", "拌合物温度计算", "出机温度计算"}},
      {101, "curing", {"混凝土平均温度计算", "混凝土当量时间和温度计算"}},
      {102, "frost", {"未保温土壤", "松动保温土壤", "覆雪保温土壤", "覆盖保温材料土壤"}},
      {103, "transport", {"砼拌和物经运输到浇筑时温度计算", "砼浇筑成型完成时温度计算"}},
  };
  // Each kind's caption is expected followed by its tab captions, all after the section caption.
  ASSERT_EQ(s.maker->NewBook("Site book"), 1);
  ASSERT_EQ(s.maker->AddSection("Project A"), 1);
  std::vector<std::string> expected = {"Project A"};
  for (const auto& k : kinds) {
    IKxObj* item = s.Item(k.typeId, k.caption);
    ASSERT_NE(item, nullptr) << k.caption;
    EXPECT_EQ(s.maker->AddNode(item), 1) << k.caption;
    // Adding to the book must leave the item unmodified.
    EXPECT_EQ(item->GetModified(), 0) << "a book changes nothing of its item";
    expected.push_back(k.caption);
    expected.insert(expected.end(), k.tabs.begin(), k.tabs.end());
  }
  // A node of no item kind, whether plain or a host node made by CreateItem, is listed too.
  IKxObj* plain = nullptr;
  // A node of type 33 that no item kind knows.
  s.mgr->CreateNode(&plain);
  plain->SetCaption("plain");
  plain->SetTypeId(33);
  // Type 3 is made by CreateItem yet has no item kind, so it gets the same cannot-be-computed line
  // as the plain node.
  IKxObj* folder = s.Item(3, "folder");
  for (IKxObj* node : {plain, folder}) EXPECT_EQ(s.maker->AddNode(node), 1);
  expected.insert(expected.end(), {"plain", "该节点不是计算项目（类型标识 33），无法计算。",
                                   "folder", "该节点不是计算项目（类型标识 3），无法计算。"});

  const std::string text = s.Saved(KX_BOOK_TEXT, "book.txt");
  EXPECT_TRUE(InOrder(text, expected));
  // The text format drops the mark-up's '$' signs, while the mark-up format keeps them.
  EXPECT_EQ(text.find('$'), std::string::npos);
  EXPECT_NE(s.Saved(KX_BOOK_MARKUP, "book.markup").find('$'), std::string::npos);
  const std::string html = s.Saved(KX_BOOK_HTML, "book.html");
  // HTML carries the book's title and renders runs as sub- and superscript.
  EXPECT_TRUE(InOrder(html, {"<title>Site book</title>", "Project A", "heating", "<sub", "<sup"}));
  EXPECT_TRUE(s.window.texts.empty());

  // A new book drops the old one.
  ASSERT_EQ(s.maker->NewBook("Other"), 1);
  // A new book with nothing added saves as an empty text file; the title does not appear in text
  // output.
  EXPECT_EQ(s.Saved(KX_BOOK_TEXT, "empty.txt"), "");
}

TEST(BookMaker, NodesTheManagerDoesNotHoldAddNothing) {
  Session s;
  ASSERT_NE(s.maker, nullptr) << dlerror();
  IKxObj* heat = s.Item(100, "heating");
  IKxObj* purged = s.Item(101, "purged");
  ASSERT_TRUE(heat && purged);
  IKxObj* clone = nullptr;
  // The clone is made by the item itself, but the manager does not hold it.
  heat->CloneNode(&clone);
  purged->SetInnerDel(1);
  // Marking the item deleted and purging removes it from the manager while the test keeps its
  // pointer.
  s.mgr->PurgeDeleted();
  HostNode hostNode;

  ASSERT_EQ(s.maker->NewBook("Book"), 1);
  ASSERT_EQ(s.maker->AddNode(heat), 1);
  // The book with one item is the baseline each rejected call must leave unchanged.
  const std::string before = s.Saved(KX_BOOK_MARKUP);
  const struct {
    const char* name;
    IKxObj* node;
  } rows[] = {{"nullptr", nullptr},
              {"a host's own node", &hostNode},
              {"a clone", clone},
              {"a purged item", purged}};
  // Each of the four is refused with 0.
  for (const auto& r : rows) EXPECT_EQ(s.maker->AddNode(r.node), 0) << r.name;
  EXPECT_EQ(s.Saved(KX_BOOK_MARKUP), before);
  EXPECT_TRUE(s.window.texts.empty()) << "an answer, not a fault";

  // A missing title or caption is a fault of the host's: reported, and the book unchanged.
  EXPECT_EQ(s.maker->NewBook(nullptr), 0);
  EXPECT_EQ(s.maker->AddSection(nullptr), 0);
  // Unlike refused nodes, the two null arguments go to the error window as reports.
  ASSERT_EQ(s.window.texts.size(), 2u);
  // A report starts with the message, then "$".
  EXPECT_EQ(s.window.texts[0].rfind("NewBook: a null pointer was passed$", 0), 0u);
  EXPECT_EQ(s.Saved(KX_BOOK_MARKUP), before);
}

TEST(BookMaker, AFailedSaveWritesNothingKeepsTheOldFileAndSaysWhy) {
  Session s;
  ASSERT_NE(s.maker, nullptr) << dlerror();
  ASSERT_EQ(s.maker->NewBook("Book"), 1);
  ASSERT_EQ(s.maker->AddNode(s.Item(103, "transport")), 1);
  const fs::path kept = s.folder / "kept.txt";
  // The old book is written and then made read-only, so its save must fail and leave the text in
  // place.
  std::ofstream(kept, std::ios::binary) << "the old book";
  ::chmod(kept.c_str(), 0444);
  // A plain file where a folder is expected makes the path under it unwritable.
  std::ofstream(s.folder / "blocker", std::ios::binary) << "a file, not a folder";
  const std::string under = (s.folder / "blocker" / "book.txt").string();
  const std::string fresh = (s.folder / "fresh.txt").string();

  const struct {
    const char* name;
    const char* path;
    int32_t format;
    const char* reason;  // the start of the message
  } rows[] = {
      {"a read-only file", kept.c_str(), KX_BOOK_TEXT, "cannot write '"},
      {"a folder that is a file", under.c_str(), KX_BOOK_HTML, "cannot write '"},
      {"an unknown format", fresh.c_str(), 5, "unknown book format 5"},
      {"a negative format", fresh.c_str(), -1, "unknown book format -1"},
      {"no path", nullptr, KX_BOOK_TEXT, "no file name"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const char* error = nullptr;
    EXPECT_EQ(s.maker->SaveBook(r.path, r.format, &error), 0);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(std::string(error).rfind(r.reason, 0), 0u) << error;
    // Without a place for the reason, the save still fails with 0.
    EXPECT_EQ(s.maker->SaveBook(r.path, r.format, nullptr), 0);  // no place for the reason
  }
  EXPECT_EQ(ReadFile(kept), "the old book");
  EXPECT_FALSE(fs::exists(fresh));
  // Only kept.txt and blocker remain in the folder, so no failed save left a file behind.
  EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(s.folder), {}).size(), 2u)
      << "no temporary file left behind";
  EXPECT_TRUE(s.window.texts.empty()) << "an answer, not a fault";
  // The failures leave the maker usable: a good path then saves the transport item.
  EXPECT_NE(s.Saved(KX_BOOK_TEXT, "fresh.txt").find("transport"), std::string::npos);
}

// ODT and PDF need a Qt application, which the library makes for a host without one.
TEST(BookMaker, DrawnFormatsInAHostWithoutQt) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The offscreen platform, set above only when none is already set, lets the library make its own
  // QApplication without a display.
  Session s;
  ASSERT_NE(s.maker, nullptr) << dlerror();
  ASSERT_EQ(s.maker->NewBook("Book"), 1);
  ASSERT_EQ(s.maker->AddSection("Project A"), 1);
  ASSERT_EQ(s.maker->AddNode(s.Item(102, "frost")), 1);
  // A PDF file begins with "%PDF-".
  EXPECT_EQ(s.Saved(KX_BOOK_PDF, "book.pdf").rfind("%PDF-", 0), 0u);
  const std::string odt = s.Saved(KX_BOOK_ODT, "book.odt");
  // An ODT is a zip archive that names the OpenDocument text type inside.
  EXPECT_EQ(odt.rfind("PK\x03\x04", 0), 0u);
  EXPECT_NE(odt.find("application/vnd.oasis.opendocument.text"), std::string::npos);
  EXPECT_TRUE(s.window.texts.empty());
  // The library unloads cleanly, including the application it made.
  EXPECT_TRUE(s.host.Unload());
}

}  // namespace
