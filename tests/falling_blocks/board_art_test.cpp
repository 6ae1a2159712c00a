// The board as the scene draws it: a sliced frame, one strip of cell squares per row and the
// dashed spawn line, each on the cells it shades and under everything the game draws; and no
// picture of the scene big enough to need a texture page of its own.
#include <gtest/gtest.h>

#include <string>

#include "falling_blocks/eluosi_block_ghost.h"
#include "falling_blocks/falling_blocks_art.h"
#include "falling_blocks/falling_blocks_layout.h"
#include "falling_blocks/falling_blocks_scene.h"
#include "runtime/render/sprite_library.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/scene.h"
#include "runtime/ui/ui_image.h"
#include "tests/falling_blocks/falling_blocks_fixture.h"

namespace mg::test {
namespace {

constexpr int kRows = ELuoSiBlockModel::kMaxRows;
constexpr int kColumns = ELuoSiBlockModel::kMaxColumns;
constexpr int kPlayRows = ELuoSiBlockModel::kNormalRows;

class FallingBlocksBoardArt : public FallingBlocksTest {
 protected:
  void SetUp() override {
    FallingBlocksTest::SetUp();
    LoadGameScene();
  }
  static SpriteRenderer* Piece(const std::string& path) {
    GameObject* obj = GameObject::Find(path);
    return obj ? obj->GetComponent<SpriteRenderer>() : nullptr;
  }
  // A pixel of a sprite, from its region's top-left, as the atlas holds it once drawn.
  static uint32_t PixelOf(Sprite sprite, int x, int y) {
    const SpriteInfo& info = *SpriteLibrary::Instance().Drawable(sprite);
    return SpriteLibrary::Instance().pages().At(info.page, static_cast<int>(info.region.x) + x,
                                                static_cast<int>(info.region.y) + y);
  }
};

void ExpectRectNear(const Rect& got, const Rect& want, const std::string& what) {
  constexpr float kEps = 1e-4f;
  EXPECT_NEAR(got.x, want.x, kEps) << what;
  EXPECT_NEAR(got.y, want.y, kEps) << what;
  EXPECT_NEAR(got.width, want.width, kEps) << what;
  EXPECT_NEAR(got.height, want.height, kEps) << what;
}

// The board was one 512 x 1088 picture, which the atlas gave a page of its own: a quarter of a
// session's sprite memory for a frame and 220 copies of one faint square.
TEST_F(FallingBlocksBoardArt, RegressionTheBoardPictureTookATexturePageOfItsOwn) {
  const SpriteLibrary& library = SpriteLibrary::Instance();
  auto expectSmall = [&](Sprite sprite, const std::string& where) {
    const SpriteInfo* info = library.Info(sprite);
    if (!info) return;
    EXPECT_LE(info->region.width, SpriteLibrary::kLargeSide) << info->name << " on " << where;
    EXPECT_LE(info->region.height, SpriteLibrary::kLargeSide) << info->name << " on " << where;
  };
  // Everything the scene draws, hidden panels included...
  for (GameObject* root : engine.activeScene()->rootObjects()) {
    for (SpriteRenderer* r : root->GetComponentsInChildren<SpriteRenderer>(true)) expectSmall(r->sprite, r->gameObject()->name);
    for (UiImage* image : root->GetComponentsInChildren<UiImage>(true)) expectSmall(image->sprite, image->gameObject()->name);
  }
  // ...and every picture the game has made so far.
  for (size_t id = 0; id < library.spriteCount(); ++id) {
    Sprite sprite(static_cast<int>(id));
    if (sprite.name().rfind("fallingblocks.", 0) == 0) expectSmall(sprite, "the library");
  }
}

TEST_F(FallingBlocksBoardArt, FrameCellsAndSpawnLineLieWhereTheBoardsCellsAre) {
  SpriteRenderer* frame = Piece("Board");
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->sprite, fallingblocks::art::BoardFrame());
  EXPECT_FALSE(frame->sprite.border().IsEmpty()) << "the frame stretches by its nine-slice borders";
  EXPECT_EQ(frame->drawMode, SpriteRenderer::DrawMode::Sliced);
  const Vec2 size = fallingblocks::art::BoardFrameSize();
  const float margin = (size.x - kColumns) / 2;
  EXPECT_NEAR(margin, fallingblocks::art::kBoardMargin, 0.01f);
  EXPECT_NEAR((size.y - kRows) / 2, margin, 1e-5f);
  ExpectRectNear(frame->bounds(), {-0.5f - margin, -0.5f - margin, kColumns + 2 * margin, kRows + 2 * margin}, "frame");

  const Sprite playCells = fallingblocks::art::CellRow(false), spawnCells = fallingblocks::art::CellRow(true);
  EXPECT_NE(playCells, spawnCells) << "the spawn rows are shaded apart";
  uint64_t lastSerial = frame->serial();
  for (int row = 0; row < kRows; ++row) {
    const std::string name = "Board/CellRow" + std::to_string(row);
    SpriteRenderer* cells = Piece(name);
    ASSERT_TRUE(cells) << name;
    EXPECT_EQ(cells->sprite, row >= kPlayRows ? spawnCells : playCells) << name;
    ExpectRectNear(cells->bounds(), {-0.5f, row - 0.5f, kColumns, 1}, name);
    // Same order and depth as the frame and made after it: drawn over the frame.
    EXPECT_EQ(cells->sortingOrder, frame->sortingOrder) << name;
    EXPECT_EQ(cells->transform()->position().z, frame->transform()->position().z) << name;
    EXPECT_GT(cells->serial(), lastSerial) << name;
    lastSerial = cells->serial();
  }
  SpriteRenderer* line = Piece("Board/SpawnLine");
  ASSERT_TRUE(line);
  const Rect lineRect = line->bounds();
  EXPECT_NEAR(lineRect.Center().y, kPlayRows - 0.5f, 1e-5f) << "under the spawn rows";
  EXPECT_NEAR(lineRect.x, -0.5f, 1e-5f);
  EXPECT_NEAR(lineRect.width, kColumns, 1e-5f);
  EXPECT_EQ(line->sortingOrder, frame->sortingOrder);
  EXPECT_GT(line->serial(), lastSerial) << "the line is drawn over the cells";
  // The board lies under the landing preview and the shapes.
  EXPECT_LT(frame->sortingOrder, ELuoSiBlockGhost::kSortingOrder);
  ELuoSiBlockShape* shape = ELuoSiBlockGameManager::Instance()->CurrentShape();
  ASSERT_TRUE(shape);
  for (SpriteRenderer* block : shape->gameObject()->GetComponentsInChildren<SpriteRenderer>())
    EXPECT_LT(frame->sortingOrder, block->sortingOrder);
}

TEST_F(FallingBlocksBoardArt, EachCellOfAStripHoldsOneSquareInItsMiddle) {
  const Sprite strip = fallingblocks::art::CellRow(false);
  const Vec2 pixels = strip.pixelSize();
  ASSERT_EQ(pixels.x, kColumns * pixels.y) << "ten square cells";
  EXPECT_EQ(strip.worldSize().y, 1) << "one cell high";
  const int cell = static_cast<int>(pixels.y);
  for (int c = 0; c < kColumns; ++c) {
    EXPECT_EQ(AlphaOf(PixelOf(strip, c * cell + cell / 2, cell / 2)), 255) << "square " << c;
    EXPECT_EQ(AlphaOf(PixelOf(strip, c * cell, cell / 2)), 0) << "gap before square " << c;
    EXPECT_EQ(AlphaOf(PixelOf(strip, c * cell + cell / 2, 0)), 0) << "gap above square " << c;
  }
}

}  // namespace
}  // namespace mg::test
