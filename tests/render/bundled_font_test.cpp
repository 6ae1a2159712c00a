// The shipped font holds the game's own glyphs; anything else a player types still draws.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <filesystem>

#include "runtime/render/font_library.h"

namespace mg::test {
namespace {

class BundledFont : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::is_regular_file(MINIGAMES_UI_FONT)) GTEST_SKIP() << "the build made no font subset";
    FontLibrary::Instance().SetBundledFont(MINIGAMES_UI_FONT);
  }
  void TearDown() override { FontLibrary::Instance().SetBundledFont({}); }
};

TEST_F(BundledFont, IsUsedFirstAndMissingGlyphsComeFromTheSystemFont) {
  FontLibrary& fonts = FontLibrary::Instance();
  if (std::getenv("MINIGAMES_FONT")) GTEST_SKIP() << "MINIGAMES_FONT names another font";
  ASSERT_TRUE(fonts.Available());
  EXPECT_EQ(fonts.fontPath(), std::filesystem::path(MINIGAMES_UI_FONT));
  ASSERT_FALSE(fonts.fallbackPath().empty());

  // U+9F98 is in no text of the game, so only the system font has it.
  TTF_Font* subset = TTF_OpenFont(MINIGAMES_UI_FONT, 32);
  ASSERT_NE(subset, nullptr);
  EXPECT_FALSE(TTF_GlyphIsProvided32(subset, 0x9F98));
  EXPECT_TRUE(TTF_GlyphIsProvided32(subset, 0x73A9));  // 玩, of the lobby's "玩家"
  TTF_CloseFont(subset);

  EXPECT_TRUE(fonts.Glyph(0x9F98, 32, false).valid);
  EXPECT_TRUE(fonts.Glyph(0x73A9, 32, false).valid);
  EXPECT_TRUE(fonts.Glyph('A', 32, true).valid);
}

}  // namespace
}  // namespace mg::test
