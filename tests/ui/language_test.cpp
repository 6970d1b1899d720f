// The language test, the translation table and the translation of authored labels.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "platform/content_error.h"
#include "platform/vietnamese.h"
#include "support/game_fixture.h"
#include "ui/language/language_control.h"
#include "ui/language/translation_table.h"
#include "ui/widgets/widgets.h"

using namespace farmisle;
using farmisle::testing::GameFixture;
using farmisle::testing::shippedTranslations;

// Checks the English-to-Vietnamese table first on its own, both its lookups and the errors a
// broken file raises, and then the code that relies on it. isVietnamese() decides from the device
// language, authored labels carry a LanguageControl that rewrites their text when they first
// start, and Game::tr() looks up texts written by code. The Labels fixture sets the device
// language before it starts a scene, because a label is translated only once and a later change
// would not reach it.
TEST(TranslationTable, ShipsTheSeventyEightPairs) {
  const TranslationTable& t = shippedTranslations();
  // The table grows as features add their texts; the 78 it first shipped stay.
  EXPECT_GE(t.size(), 78u);
  // Keys are matched letter for letter, so the English here is spelled exactly as in the table:
  // "Thusday" is found, while "Thursday" is among the misses below.
  struct {
    const char* en;
    const char* vi;
  } pairs[] = {
      {"Shop", "Cửa hàng"},
      {"Congratulation, you have reached a new level!", "Chúc mừng bạn đã đạt cấp độ mới"},
      {"Finish this building by adding", "Hoàn thành tòa nhà này bằng cách thêm:"},
      {"Thank you!!!!!", "Cảm ơn!!!!"},
      {"Loading...", "Đang tải..."},
      {"Your reward is one of these below:", "Phần thưởng của bạn là một trong những mặt hàng dưới:"},
      {"Monday", "Thứ hai"},
      {"Tuesday", "Thứ ba"},
      {"Wednesday", "Thứ tư"},
      {"Thusday", "Thứ năm"},
      {"Friday", "Thứ sáu"},
      {"Satuday", "Thứ bảy"},
      {"Sunday", "Chủ nhật"},
  };
  for (auto& p : pairs) {
    const std::string* vi = t.vietnamese(p.en);
    // Stops the test on a missing pair, since the pointer is dereferenced next.
    ASSERT_NE(vi, nullptr) << p.en;
    EXPECT_EQ(*vi, p.vi);
  }
  // A lookup takes the whole text as it is: different case, a space at either end or an empty text
  // gives nullptr.
  for (const char* miss : {"shop", "Shop ", " Shop", "Thursday", ""}) EXPECT_EQ(t.vietnamese(miss), nullptr) << miss;
}

TEST(TranslationTable, BrokenFilesNameTheFileAndThePair) {
  // Each broken text is paired with a fragment its message must contain. Pairs are counted from
  // zero: in the third case ["Yes", "Có"] is valid, so the message names data[1].
  struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"not json", "not valid JSON"},
      {R"({"pairs": []})", "array member \"data\""},
      {R"({"data": [["Yes", "Có"], ["No"]]})", "data[1]: must be"},
      {R"({"data": [["Yes", 3]]})", "data[0]: must be"},
      {R"({"data": [["Yes", ""]]})", "data[0]: a text is empty"},
      {R"({"data": [["Yes", "Có"], ["Yes", "Vâng"]]})", "data[1]: \"Yes\" is listed twice"},
  };
  for (auto& c : cases) {
    try {
      TranslationTable::parse(c.text, "translations.json");
      // Reached only if parse() did not throw; the failure is recorded and the remaining cases
      // still run.
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const ContentError& e) {
      std::string what = e.what();
      EXPECT_TRUE(what.starts_with("translations.json: ")) << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
  }
  // A file that cannot be opened raises the same exception type as a broken one, so one handler
  // covers both.
  EXPECT_THROW(TranslationTable::load("/nonexistent/translations.json"), ContentError);
}

TEST(Vietnamese, FromTheDeviceLanguage) {
  FixedDevice d;
  // A region suffix does not matter, as "vi_VN" shows, and an empty language counts as not
  // Vietnamese.
  for (auto [lang, vi] : {std::pair{"vi", true}, {"vi_VN", true}, {"en", false}, {"fr", false}, {"", false}}) {
    d.lang = lang;
    EXPECT_EQ(isVietnamese(d), vi) << lang;
  }
}

namespace {

struct Labels : GameFixture {
  void start(const char* lang) {
    device.lang = lang;
    startScene("Labels", [](Game& g) {
      Node& o = g.scene().overlay();
      // Each label is named after its English text, so text("Shop") still finds it once the text
      // shown has become Vietnamese.
      for (const char* t : {"Shop", "shop", "Shop ", "Sunday", "Satuday", "Buy 3", "Nothing like it"})
        ui::label(o, t, t, {100, 100}, {200, 40});
    });
  }
  std::string text(const char* name) { return game->scene().overlay().childNamed(name)->label->text; }
};

}  // namespace

TEST_F(Labels, TranslatedOnceWhenTheyStartOnAVietnameseDevice) {
  start("vi");
  EXPECT_EQ(text("Shop"), "Cửa hàng");
  EXPECT_EQ(text("shop"), "shop");
  EXPECT_EQ(text("Shop "), "Shop ");
  EXPECT_EQ(text("Sunday"), "Chủ nhật");
  EXPECT_EQ(text("Satuday"), "Thứ bảy");
  EXPECT_EQ(text("Buy 3"), "Mua 3");
  EXPECT_EQ(text("Nothing like it"), "Nothing like it");
  // The translator keeps the authored English in txt after the label itself has changed.
  EXPECT_EQ(game->scene().overlay().childNamed("Shop")->get<LanguageControl>()->txt, "Shop");
  // A text written by code later is not translated again.
  game->scene().overlay().childNamed("Shop")->label->text = "Sell";
  frames(2);
  EXPECT_EQ(text("Shop"), "Sell");
}

TEST_F(Labels, KeptInEnglishElsewhere) {
  start("en");
  for (const char* t : {"Shop", "Sunday", "Buy 3"}) EXPECT_EQ(text(t), t);
}

TEST_F(Labels, LabelsOfHiddenDialogsTranslateWhenFirstShown) {
  start("vi");
  Node* dialog = game->scene().overlay().addChild("DialogLater");
  // Hidden before the label is added and before any frame runs, so the label cannot start yet. Its
  // translation waits for the first frame after setActive(true).
  dialog->setActive(false);
  ui::label(*dialog, "txtTitle", "Ware house", {0, 0}, {200, 40});
  frames(1);
  EXPECT_EQ(dialog->childNamed("txtTitle")->label->text, "Ware house");
  dialog->setActive(true);
  frames(1);
  EXPECT_EQ(dialog->childNamed("txtTitle")->label->text, "Nhà kho");
}

TEST_F(Labels, CodeWrittenLabelsCarryNoTranslator) {
  start("vi");
  Node* n = ui::label(game->scene().overlay(), "txtMoney", "", {0, 0}, {100, 30});
  // The label is built with an empty text, so there is nothing to look up and no translator is
  // attached.
  EXPECT_EQ(n->get<LanguageControl>(), nullptr);
}

// Texts the code writes read the same table by their English text.
TEST_F(Labels, CodeWrittenTextsReadTheTableByTheirEnglish) {
  for (auto [lang, shop, miss] : {std::tuple{"vi", "Cửa hàng", "Nothing like it"}, {"en", "Shop", "Nothing like it"}}) {
    start(lang);
    EXPECT_EQ(game->tr("Shop"), shop) << lang;
    // lang is a const char*; wrapping it in std::string compares the letters, where a plain ==
    // would compare pointers.
    EXPECT_EQ(game->tr("Level"), std::string(lang) == "vi" ? "Cấp độ" : "Level") << lang;
    EXPECT_EQ(game->tr("Nothing like it"), miss) << lang;  // not in the table: stays English
    // The number stands where each language puts it.
    EXPECT_EQ(
        game->tr("Unlock to raise the population limit by {n}", 12),
        std::string(lang) == "vi" ? "Mở khóa để tăng thêm 12 dân tối đa" : "Unlock to raise the population limit by 12")
        << lang;
  }
}
