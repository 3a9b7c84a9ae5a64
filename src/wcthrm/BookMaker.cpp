/*
 * Implements the book maker extension over one kept BookDocument: NewBook replaces it, AddSection
 * and AddNode append to it, and SaveBook writes it out in one of five formats. Texts cross the
 * interface in GBK and are converted on the way in and out. Every entry point runs its body in
 * RunGuarded with a failure value, so an exception becomes that value; SaveBook catches Error
 * itself and returns its reason instead, and a null title or caption throws invalid_argument for
 * the guard to handle.
 */
#include "wcthrm/BookMaker.h"

#include <string>

#include "book/BookFiles.h"
#include "calc/Book.h"
#include "calc/ItemBooks.h"
#include "support/CrashReporter.h"
#include "support/Errors.h"
#include "support/Gbk.h"
#include "wcthrm/Application.h"

namespace wcthrm {

namespace {

// The header's constants are the book formats' own numbers.
static_assert(KX_BOOK_MARKUP == static_cast<int32_t>(calc::BookFormat::Markup));
static_assert(KX_BOOK_TEXT == static_cast<int32_t>(calc::BookFormat::Text));
static_assert(KX_BOOK_HTML == static_cast<int32_t>(calc::BookFormat::Html));
static_assert(KX_BOOK_ODT == static_cast<int32_t>(calc::BookFormat::Odt));
static_assert(KX_BOOK_PDF == static_cast<int32_t>(calc::BookFormat::Pdf));

// Throws with the entry's name, so the guard's report starts "NewBook: a null pointer was passed".
void Require(const void* p, const char* what) {
  if (!p) throw std::invalid_argument(std::string(what) + ": a null pointer was passed");
}

class BookMaker final : public IManagerExtension, public IKxBookMaker {
 public:
  explicit BookMaker(TKxObjAdapter& manager) : manager_(manager) {}

  const KxGuid& Iid() const override { return IID_IKxBookMaker; }
  void* Interface() override { return static_cast<IKxBookMaker*>(this); }

  // The out pointer is cleared before any check. IID_IKxPrjMgr leads back to the manager's own
  // interface, and any other identifier leaves out cleared and gives KX_E_NOINTERFACE.
  KxResult KX_CALL QueryInterface(const KxGuid* iid, void** out) override {
    ClearOut(out);
    return RunGuarded<KxResult>(
        {"IKxBookMaker::QueryInterface"}, KX_E_NOINTERFACE, [&]() -> KxResult {
          if (!out || !iid) return KX_E_NOINTERFACE;
          if (KxSameGuid(*iid, IID_IKxBookMaker) || KxSameGuid(*iid, IID_IKxUnknown))
            *out = static_cast<IKxBookMaker*>(this);
          else if (KxSameGuid(*iid, IID_IKxPrjMgr))
            *out = manager_.Interface();
          return *out ? KX_S_OK : KX_E_NOINTERFACE;
        });
  }
  // No reference counting: -1 both ways, since the maker's lifetime is the unique_ptr
  // MakeBookMaker returns.
  int32_t KX_CALL AddRef() override {
    return RunGuarded({"IKxBookMaker::AddRef"}, -1, [] { return -1; });
  }
  int32_t KX_CALL Release() override {
    return RunGuarded({"IKxBookMaker::Release"}, -1, [] { return -1; });
  }

  KxBool KX_CALL NewBook(const char* title) override {
    return RunGuarded<KxBool>({"IKxBookMaker::NewBook"}, 0, [&] {
      Require(title, "NewBook");
      // The title is converted into a fresh document before the move, so a conversion that throws
      // leaves the current book unchanged.
      calc::BookDocument fresh;
      fresh.title = FromGbk(title);
      book_ = std::move(fresh);
      return 1;
    });
  }

  KxBool KX_CALL AddSection(const char* caption) override {
    return RunGuarded<KxBool>({"IKxBookMaker::AddSection"}, 0, [&] {
      Require(caption, "AddSection");
      calc::AppendSection(book_, FromGbk(caption));
      return 1;
    });
  }

  KxBool KX_CALL AddNode(IKxObj* node) override {
    return RunGuarded<KxBool>({"IKxBookMaker::AddNode"}, 0, [&]() -> KxBool {
      TKxObj* own = node ? TKxObj::FromInterface(node) : nullptr;
      // Nodes the manager does not hold, such as a host's own node, a clone or a purged item, give
      // 0 without throwing.
      if (!own || !manager_.Holds(*own)) return 0;
      // Built apart, so a node whose book fails adds nothing.
      calc::BookDocument part;
      calc::AppendNodeBook(part, *own);
      // Only the part's blocks are appended; its title is left behind.
      book_.blocks.insert(book_.blocks.end(), std::make_move_iterator(part.blocks.begin()),
                          std::make_move_iterator(part.blocks.end()));
      return 1;
    });
  }

  KxBool KX_CALL SaveBook(const char* path, int32_t format, const char** error) override {
    ClearOut(error);
    return RunGuarded<KxBool>({"IKxBookMaker::SaveBook"}, 0, [&]() -> KxBool {
      try {
        // Errors other than Error pass on to the guard, which returns 0 without setting a reason.
        Save(path, format);
        return 1;
      } catch (const Error& e) {
        // The file or the request was at fault, not the library: an answer, not a report.
        error_ = ToGbk(e.what());
        // The reason is kept in error_, so the pointer handed out stays valid until the next
        // failed save.
        if (error) *error = error_.c_str();
        return 0;
      }
    });
  }

 private:
  void Save(const char* path, int32_t format) {
    if (!path) throw Error("no file name was given for the book");
    // The range check relies on Markup being the lowest format constant and Pdf the highest, so 5
    // and -1 are both rejected.
    if (format < KX_BOOK_MARKUP || format > KX_BOOK_PDF)
      throw Error("unknown book format " + std::to_string(format));
    const auto f = static_cast<calc::BookFormat>(format);
    // Only the drawn formats, ODT and PDF, need a Qt GUI application.
    if (calc::IsDrawnFormat(f)) EnsureGuiApplication();
    book::SaveBook(book_, f, path);
  }

  TKxObjAdapter& manager_;
  calc::BookDocument book_;
  std::string error_;  // GBK; what SaveBook handed out last
};

}  // namespace

std::unique_ptr<IManagerExtension> MakeBookMaker(TKxObjAdapter& manager) {
  return std::make_unique<BookMaker>(manager);
}

}  // namespace wcthrm
