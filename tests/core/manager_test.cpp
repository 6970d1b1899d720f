// Start-up: the reset rule, the first-run values and the restore of the saved world.
#include "core/manager.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "composition/play_scene.h"
#include "core/content/content.h"
#include "core/keys.h"
#include "core/save_format.h"
#include "platform/game.h"
#include "platform/store/memory_store.h"

using namespace farmisle;

namespace {

// Boots the whole game on an in-memory save, closes it and boots it again to check what start-up
// writes, wipes or restores. The store outlives each game, so a test edits its keys between two
// starts and the second start reads them as a saved world. The key huongdan decides the path:
// while it exists a start wipes the save and writes first-run values, so a test that wants a
// restore deletes it first. The content is loaded once and shared by pointer, which is sound
// because the static outlives every game.
const Content& shippedContent() {
  static const Content c = loadContent(FARMISLE_CONTENT_DIR);
  return c;
}

// game is declared last and so destroyed first, while the store it writes to still exists.
struct StartUp : ::testing::Test {
  MemoryStore store;
  FakeDeviceClock clock{makeLocalTime(2026, 3, 10, 9, 30, 0)};
  FixedDevice device;
  std::unique_ptr<Game> game;

  void start() {
    // make_unique builds the new game before the assignment destroys the old one, so without this
    // close two open games would share the store.
    if (game) game->close();
    game = std::make_unique<Game>(store, clock, device, GameOptions{1});
    game->setInstance<const Content>(&shippedContent());
    game->loadSceneNow(kPlaySceneName, buildPlayScene);
    game->frame(1.0 / 60);
  }
  // Fetch this again after each start(): a reference kept from before points into the destroyed
  // game.
  Manager& manager() { return *game->the<Manager>(); }
};

// A store that counts lookups and gives up (throws) long before a restore that tries every
// number below an edited count would end.
struct CountingStore final : SaveStore {
  MemoryStore inner;
  mutable long lookups = 0;
  // Counts one lookup and throws on number 2,000,001. It is const because the getters are, hence
  // the mutable counter.
  void look() const {
    if (++lookups > 2'000'000) throw std::runtime_error("the restore tries every number below a saved count");
  }
  // The comma operator counts first, then returns the inner store's answer.
  int32_t getInt(const std::string& k) const override { return look(), inner.getInt(k); }
  float getFloat(const std::string& k) const override { return look(), inner.getFloat(k); }
  std::string getString(const std::string& k) const override { return look(), inner.getString(k); }
  std::string getString(const std::string& k, const std::string& d) const override {
    return look(), inner.getString(k, d);
  }
  void setInt(const std::string& k, int32_t v) override { inner.setInt(k, v); }
  void setFloat(const std::string& k, float v) override { inner.setFloat(k, v); }
  void setString(const std::string& k, const std::string& v) override { inner.setString(k, v); }
  bool hasKey(const std::string& k) const override { return look(), inner.hasKey(k); }
  void deleteKey(const std::string& k) override { inner.deleteKey(k); }
  void deleteAll() override { inner.deleteAll(); }
  // value() and keys() are not counted, so listing the keys that exist adds nothing to the total,
  // however large a saved count is.
  std::optional<StoredValue> value(const std::string& k) const override { return inner.value(k); }
  std::vector<std::string> keys() const override { return inner.keys(); }
};

}  // namespace

// Edited counts: a building count of INT_MAX and a road count of 20 million cost what the
// map can hold, and every tile that exists is still restored.
TEST(StartUpBounds, SavedCountsCostNoMoreThanTheMapHolds) {
  CountingStore store;
  FakeDeviceClock clock{makeLocalTime(2026, 3, 10, 9, 30, 0)};
  FixedDevice device;
  auto open = [&] {
    auto g = std::make_unique<Game>(store, clock, device, GameOptions{1});
    g->setInstance<const Content>(&shippedContent());
    g->loadSceneNow(kPlaySceneName, buildPlayScene);
    g->frame(1.0 / 60);
    return g;
  };
  auto game = open();
  const Manager& m = *game->the<Manager>();
  // Taken while the first game lives: m dangles once game is assigned again, but road and cells
  // are plain copies.
  const Vec2 road = m.node().worldPosition() + m.NodeToLocalPos(30, 22);
  const long cells = static_cast<long>(m.sizeX) * m.sizeZ;
  game->close();
  // With this key left in place the next start would wipe the edited counts below.
  store.inner.deleteKey("huongdan");
  store.inner.setString("tutorial_start", "false");
  store.inner.setInt("slnhadan0", std::numeric_limits<int32_t>::max());
  store.inner.setInt("slduong", 20'000'000);
  // All four share one cell, so only the number decides. With a count of 20,000,000 the last valid
  // number is 19999999; "05" reads as 5 but is not how 5 is written.
  for (const char* k : {"5", "19999999", "20000005", "05"}) {
    store.inner.setFloat(std::string("xduong") + k, road.x);
    store.inner.setFloat(std::string("yduong") + k, road.y);
  }
  // Drops the first start's lookups, so the bound covers the restore alone.
  store.lookups = 0;
  game = open();
  // The bound grows with the map and not with the counts: 50 by 50 cells would allow fewer than
  // 50,000 lookups.
  EXPECT_LT(store.lookups, 20 * cells);
  EXPECT_NE(game->scene().find("duong5"), nullptr);
  EXPECT_NE(game->scene().find("duong19999999"), nullptr);
  EXPECT_EQ(game->scene().find("duong20000005"), nullptr);  // not below the count
  EXPECT_EQ(game->scene().find("duong05"), nullptr);        // not a tile's number
  game->close();
}

TEST_F(StartUp, FirstRunWritesTheNewGameValues) {
  start();
  const Content& c = shippedContent();
  struct {
    const char* key;
    int value;
  } ints[] = {{"level", 1},       {"coin", 100},         {"usd", 2000},       {"sodan", 5},     {"sodanmax", 40},
              {"kinhnghiem", 0},  {"kinhnghiemmax", 10}, {"timexay", 100},    {"slkhomax", 50}, {"sltienmodat", 100},
              {"slxengmodat", 1}, {"slbocaomodat", 1},   {"slxedaymodat", 1}, {"music", 1},     {"sound", 1},
              {"slduong", 0},     {"move", 1},           {"huongdan", 2}};
  for (auto& e : ints) EXPECT_EQ(store.getInt(e.key), e.value) << e.key;
  EXPECT_EQ(store.getString("tutorial_start"), "true");
  // The warehouse load must equal the stock it holds: two of each oto item, so 3 items would give
  // 6.
  EXPECT_EQ(store.getInt("slkho"), 2 * static_cast<int>(c.oto.data.size()));
  for (size_t i = 0; i < c.oto.data.size(); ++i) EXPECT_EQ(store.getInt(keys::slvpoto(static_cast<int>(i))), 2);
  // The last index shows that the whole list was written. hasKey is used because an absent int
  // reads as 0.
  EXPECT_TRUE(store.hasKey(keys::slnongsan(static_cast<int>(c.ns.data.size()) - 1)));
  EXPECT_EQ(store.getInt("slnhadacbiet0"), 2);
  EXPECT_EQ(store.getInt("slnhadan0"), 0);
  EXPECT_TRUE(store.hasKey(keys::slnha(BuildingCategory::TrangTri, static_cast<int>(c.tt.data.size()) - 1)));
  EXPECT_FALSE(game->camera().checkCamFollow);

  Manager& m = manager();
  EXPECT_EQ(m.txtMoney->label->text, "2000");
  EXPECT_EQ(m.txtCoin->label->text, "100");
  EXPECT_EQ(m.txtPeople->label->text, "5/40");
  EXPECT_EQ(m.txtExp->label->text, "0/10");
  EXPECT_EQ(m.txtLevel->label->text, "1");
  EXPECT_EQ(m.imgFill->sprite->fill, 0.0f);
}

TEST_F(StartUp, QuittingDuringTheTourGivesAFreshGame) {
  start();
  store.setInt("usd", 5);
  store.setInt("slvpoto3", 0);
  // A new game does not write this key, so only a real wipe removes it; rewriting the defaults
  // would leave it behind.
  store.setInt("xnhadan00", 3);
  start();  // huongdan still exists: everything is wiped
  EXPECT_EQ(store.getInt("usd"), 2000);
  EXPECT_EQ(store.getInt("slvpoto3"), 2);
  EXPECT_FALSE(store.hasKey("xnhadan00"));
  EXPECT_EQ(store.getInt("huongdan"), 2);
}

TEST_F(StartUp, RestoresBuildingsAndRoadsUnderTheirNames) {
  start();
  // Saved positions are cell corners, as placement writes them.
  auto corner = [&](int nx, int nz) { return manager().node().worldPosition() + manager().NodeToLocalPos(nx, nz); };
  // Worked out from the first game's Manager and kept by value, since start() below replaces that
  // game.
  const Vec2 plot = corner(20, 20), house0 = corner(22, 24), house2 = corner(26, 24), road = corner(30, 22);
  store.deleteKey("huongdan");
  store.setString("tutorial_start", "false");
  // Differs from the first-run 2000, so a reset cannot pass for a restore.
  store.setInt("usd", 777);
  // Special id 0: j = 0 and 1 are the scene's own plots, j = 2 is restored.
  store.setInt("slnhadacbiet0", 3);
  // A decoy: a restore that began at j = 0 would create a second nhadacbiet00, which the findAll
  // count below would catch.
  store.setFloat("xnhadacbiet00", 99);
  store.setFloat("xnhadacbiet02", plot.x);
  store.setFloat("ynhadacbiet02", plot.y);
  // House id 0: three counted, the middle one never placed.
  store.setInt("slnhadan0", 3);
  store.setFloat("xnhadan00", house0.x);
  store.setFloat("ynhadan00", house0.y);
  store.setFloat("xnhadan02", house2.x);
  store.setFloat("ynhadan02", house2.y);
  // A count of 2 covers tiles 0 and 1. Only 1 has a position, so duong0 must not appear.
  store.setInt("slduong", 2);
  store.setFloat("xduong1", road.x);
  store.setFloat("yduong1", road.y);
  start();
  EXPECT_EQ(store.getInt("usd"), 777);
  EXPECT_EQ(manager().txtMoney->label->text, "777");
  auto& scene = game->scene();
  ASSERT_NE(scene.find("nhadacbiet02"), nullptr);
  EXPECT_EQ(scene.find("nhadacbiet02")->worldPosition(), plot);
  EXPECT_EQ(scene.findAll("nhadacbiet00").size(), 1u);  // the scene's plot, not a copy
  ASSERT_NE(scene.find("nhadan00"), nullptr);
  EXPECT_EQ(scene.find("nhadan00")->worldPosition(), house0);
  EXPECT_EQ(scene.find("nhadan01"), nullptr);
  ASSERT_NE(scene.find("nhadan02"), nullptr);
  EXPECT_EQ(scene.find("nhadan02")->worldPosition(), house2);
  Node* tile = scene.find("duong1");
  ASSERT_NE(tile, nullptr);
  // The tile hangs under the Manager's node, yet the saved numbers are world coordinates, as
  // corner() adds the node's position.
  EXPECT_EQ(tile->parent(), &manager().node());
  EXPECT_EQ(tile->worldPosition(), road);
  EXPECT_EQ(scene.find("duong0"), nullptr);
  EXPECT_EQ(store.getInt("move"), 1);
}

TEST_F(StartUp, CameraLockAndTheClock) {
  start();
  Manager& m = manager();
  // Seconds with the day of the year counted from 1: 31 + 28 + 10 = 69, giving 5,995,800.
  EXPECT_EQ(m.TimeThuc(), 69 * 86400 + 9 * 3600 + 30 * 60);  // 10 March
  m.LockCam();
  m.UnlockCam();  // the tour runs: the lock stays
  EXPECT_TRUE(game->camera().checkCamFollow);
  // UnlockCam looks at this key at each call, so removing it is enough to let the next call free
  // the camera.
  store.deleteKey("huongdan");
  m.UnlockCam();
  EXPECT_FALSE(game->camera().checkCamFollow);
  m.MoveCam({4, 5});
  // The move takes time, so one second of frames runs first. The camera settles 1.2 above the
  // requested y: 5 becomes 6.2.
  for (int i = 0; i < 60; ++i) game->frame(1.0 / 60);
  EXPECT_NEAR(game->camera().position.x, 4, 1e-4);
  EXPECT_NEAR(game->camera().position.y, 6.2, 1e-4);
}

TEST_F(StartUp, NewAndRestoredGamesCarryTheSaveFormat) {
  start();
  EXPECT_EQ(store.getInt(keys::saveformat), saveFormat());
  // Without this the second start would be a new game and stamp the format that way, leaving the
  // upgrade of a loaded save untested.
  store.deleteKey(keys::huongdan);
  store.deleteKey(keys::saveformat);  // a save from before the format was kept
  start();
  EXPECT_EQ(store.getInt(keys::saveformat), saveFormat());
}
