// The shipped content loads, passes every check, and holds what the rest of the game relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "core/content/content.h"

using namespace farmisle;

namespace {
// The content is loaded once, on the first call, and then shared by the tests below as a const
// reference, so none of them can change what another sees. If the load throws, the static stays
// unset and the next call tries again.
const Content& shipped() {
  static const Content c = loadContent(FARMISLE_CONTENT_DIR);
  return c;
}
}  // namespace

TEST(ShippedContent, CheckPrintsOneOkLinePerFile) {
  std::ostringstream out, err;
  ASSERT_EQ(checkContent(FARMISLE_CONTENT_DIR, out, err), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  std::string text = out.str();
  // Counts newlines rather than lines, so the last line has to end with one too.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 13) << text;
  EXPECT_NE(text.find("catalogues/crops.json: 14 records ok\n"), std::string::npos) << text;
  EXPECT_NE(text.find("island.json: 64x64 map, 29 land parcels"), std::string::npos) << text;
}

TEST(ShippedContent, NewGameWarehouseAndToolRoles) {
  const Content& c = shipped();
  // Two of every tool start in the warehouse of 50.
  EXPECT_EQ(c.oto.data.size(), 15u);
  // With 15 tools this is 2 * 15 + 1 = 31 against 50.
  EXPECT_LE(2 * c.oto.data.size() + 1, 50u);
  // Tools are picked out by position, so inserting or reordering records fails here even when
  // every record is valid.
  EXPECT_EQ(c.oto.data[0].name, "Rake");
  EXPECT_EQ(c.oto.data[5].name, "Brick");
  EXPECT_EQ(c.oto.data[6].name, "Roof tile");
  EXPECT_EQ(c.oto.data[7].name, "Nail");
  EXPECT_EQ(c.oto.data[9].name, "Cart");
  EXPECT_EQ(c.oto.data[10].name, "Shovel");
  EXPECT_EQ(c.oto.data[10].ten, "Xẻng");
}

TEST(ShippedContent, TheTourChainIsWhole) {
  const Content& c = shipped();
  EXPECT_EQ(c.shopRows.ShopNhaDacBiet[0].id, 0);
  EXPECT_EQ(c.shopRows.ShopNhaDan[0].id, 0);
  EXPECT_EQ(c.shopRows.ShopNhaCongDong[0].id, 0);
  EXPECT_EQ(c.shopRows.ShopThuongMai[0].id, 12);
  EXPECT_EQ(c.shopRows.ShopThuongMai[1].id, 2);
  // Follows the ids as indexes: shop building 12 gives a factory, and the first product of that
  // factory must be the feed of the animal that building 2 houses.
  const auto& factory = c.nm.data[c.ntm.data[12].nha.idNhaMay];
  const auto& feed = factory.vp[0];
  const auto& chicken = c.vn.data[c.ntm.data[2].nha.idChuong];
  EXPECT_EQ(feed.idvatpham, chicken.idthucan);
  EXPECT_EQ(feed.nl[0].loai, DataNhaMay::Loai::nongsan);
  EXPECT_EQ(feed.nl[0].id, 0);
  EXPECT_EQ(c.ntm.data[12].nha.loai, 2);
  EXPECT_EQ(c.ntm.data[12].nha.id, 12);
  // The six purchases together must fit in 2000, the money a new game holds in the economy tests.
  int cost = c.ndb.data[0].giamua + c.ns.data[0].giamua + c.nd.data[0].giamua + c.ncd.data[0].giamua +
             c.ntm.data[12].giamua + c.ntm.data[2].giamua;
  EXPECT_LE(cost, 2000);
}

TEST(ShippedContent, IslandNamesAndLevelUnlocks) {
  const Content& c = shipped();
  const IslandLayout& is = c.island;
  ASSERT_NE(is.object("WareHouse"), nullptr);
  EXPECT_EQ(is.object("WareHouse")->children.at(0).name, "NhaKho");
  ASSERT_NE(is.object("nhadacbiet01"), nullptr);
  EXPECT_EQ(is.object("nhadacbiet01")->id, 0);
  EXPECT_NE(is.marker("PosHD2"), nullptr);
  EXPECT_EQ(is.object("nowhere"), nullptr);
  EXPECT_EQ(is.boats.size(), 6u);
  // The seaport's level shows the seaport; the last unlocks lie past level 40; later levels are empty.
  const auto& four = c.lenCap(4).icon;
  EXPECT_NE(std::find(four.begin(), four.end(), is.object("nha_quanly")->pictures[0]), four.end());
  EXPECT_GT(c.mangLC.size(), 41u);
  // A level beyond the table gives an empty entry instead of failing.
  EXPECT_TRUE(c.lenCap(1000).icon.empty());
}

TEST(ShippedContent, MissingFolderNamesTheFirstFile) {
  std::ostringstream out, err;
  // The whole error text is compared, so the check must stop at the first file and not report the
  // others.
  EXPECT_EQ(checkContent("/nonexistent/content", out, err), 2);
  EXPECT_EQ(err.str(), "catalogues/crops.json: cannot be read from /nonexistent/content\n");
}
