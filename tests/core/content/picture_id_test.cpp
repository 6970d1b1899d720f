// Picture ids: the forms the content may use and the ones it may not.
#include "core/content/picture_id.h"

#include <gtest/gtest.h>

using namespace farmisle;

TEST(PictureId, ParsesEmojiSequencesShapesAndTheGreyFlag) {
  auto corn = parsePictureId("emoji:1F33D");
  ASSERT_TRUE(corn);
  EXPECT_EQ(corn->kind, PictureId::Kind::emoji);
  EXPECT_EQ(corn->codePoints, (std::vector<char32_t>{0x1F33D}));
  EXPECT_FALSE(corn->grey);
  // A code point above FFFF takes four UTF-8 bytes, and 26CF below takes three.
  EXPECT_EQ(emojiUtf8(*corn), "\xF0\x9F\x8C\xBD");

  auto farmer = parsePictureId("emoji:1F468-200D-1F33E#grey");
  ASSERT_TRUE(farmer);
  EXPECT_EQ(farmer->codePoints, (std::vector<char32_t>{0x1F468, 0x200D, 0x1F33E}));
  EXPECT_TRUE(farmer->grey);
  // Three code points give 4 + 3 + 4 = 11 bytes, and the grey flag adds nothing to the text.
  EXPECT_EQ(emojiUtf8(*farmer), "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x8C\xBE");

  auto field = parsePictureId("shape:field");
  ASSERT_TRUE(field);
  EXPECT_EQ(field->kind, PictureId::Kind::shape);
  EXPECT_EQ(field->shape, "field");
  EXPECT_EQ(emojiUtf8(*parsePictureId("emoji:26CF")), "\xE2\x9B\x8F");
}

TEST(PictureId, RefusesMalformedIds) {
  // 110000 is one past the last code point and D800 is a surrogate, so neither has a valid UTF-8
  // form. The other cases cover stray dashes, too many digits, unknown shapes or flags, and the
  // wrong case.
  for (const char* bad :
       {"", "emoji:", "emoji:1F33D-", "emoji:-1F33D", "emoji:XYZ", "emoji:110000", "emoji:D800", "emoji:1234567",
        "shape:", "shape:castle", "Emoji:1F33D", "1F33D", "emoji:1F33D#gray", "#grey", "picture.png"})
    EXPECT_FALSE(isPictureId(bad)) << bad;
}
