// A node's part of a project book: an item's tabs with their books or their checks' messages,
// and any other node named as not computable.
#include <gtest/gtest.h>

#include <filesystem>

#include "calc/BookRender.h"
#include "calc/ItemBooks.h"
#include "model/U_Class_TongTransitIrrigate.h"
#include "support/Gbk.h"
#include "support/IniFile.h"

namespace wcthrm::calc {
namespace {

TEST(ItemBooks, EveryKindHasItsDialogsTabs) {
  // Four kinds are known. BooksOfNode gives the kind's table entry for an item of that kind and
  // nullptr for a bare TKxObj.
  ASSERT_EQ(AllKindBooks().size(), 4u);
  EXPECT_EQ(BooksOf(ItemKind::ConcreteHeat).Tabs(), 4);
  EXPECT_STREQ(BooksOf(ItemKind::DepthOfSoil).tabCaptions[3], "覆盖保温材料土壤");
  EXPECT_STREQ(BooksOf(ItemKind::TongTransitIrrigate).tabSheets[1], "tsTongTemp");
  TTongTransitIrrigate item;
  TKxObj plain;
  EXPECT_EQ(BooksOfNode(item), &BooksOf(ItemKind::TongTransitIrrigate));
  EXPECT_EQ(BooksOfNode(plain), nullptr);
}

TEST(ItemBooks, AnItemListsEachTabsBook) {
  // The sample is found relative to this source file, so the test depends on the source tree's
  // layout, not on the working directory.
  const auto path = std::filesystem::path(__FILE__).parent_path() / "../../samples" /
                    "TongTransitIrrigate.ini";
  TTongTransitIrrigate item;
  item.LoadDefaultsFrom(IniFile(path.string()));
  // The item holds its caption in GBK, hence ToGbk; the rendered book shows it in UTF-8.
  item.Caption = ToGbk("运输 1");
  BookDocument doc;
  AppendSection(doc, "工程");
  AppendNodeBook(doc, item);
  // The item caption and each tab caption are preceded by an empty line; the section title is not.
  EXPECT_EQ(RenderMarkup(doc),
            "工程\n"
            "\n运输 1\n"
            "\n砼拌和物经运输到浇筑时温度计算\n"
            "砼拌和物运输到浇筑时温度：\n"
            "T$2$＝17.3－（0.35×0.25＋0.032×3）×（17.3－（-3.7））\n"
            " ＝13.4465℃\n"
            "\n砼浇筑成型完成时温度计算\n"
            "砼浇筑成型完时温度：\n"
            "T$3$＝（0.96×2400×10＋2.5×50×（-5）＋0.48×100×3）/（0.96×2400＋2.5×50＋0.48×100）\n"
            "＝9.11℃\n");
  EXPECT_EQ(doc.blocks[0].role, BlockRole::Section);
  EXPECT_EQ(doc.blocks[1].role, BlockRole::Item);
  EXPECT_EQ(doc.blocks[2].role, BlockRole::Tab);
  EXPECT_EQ(doc.blocks[3].role, BlockRole::Line);
}

TEST(ItemBooks, AFailingTabListsItsMessageAndOtherNodesAreNotComputable) {
  TTongTransitIrrigate item;  // no defaults: the outlet temperature 0 fails its check
  item.TKxObj::WriteToList();
  item.ReadFromList();
  TKxObj plain;
  plain.TypeId = 555;
  plain.Caption = ToGbk("未知节点");
  BookDocument doc;
  AppendNodeBook(doc, item);
  // A node of an unknown type id gets its caption and then a Note naming that id, which here is
  // the last block.
  AppendNodeBook(doc, plain);
  const std::string text = RenderText(doc);
  // The failing tab keeps its caption and lists the check's message in place of its lines.
  EXPECT_NE(text.find("砼拌和物经运输到浇筑时温度计算\n请输入 5 (包含) 到 100 (包含) 之间的实数！\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\n未知节点\n该节点不是计算项目（类型标识 555），无法计算。\n"), std::string::npos)
      << text;
  EXPECT_EQ(doc.blocks.back().role, BlockRole::Note);
}

}  // namespace
}  // namespace wcthrm::calc
