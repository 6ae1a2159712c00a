// The atlas pages: where pictures are placed, and that their pixels read back unchanged
// however often the bands they sit in were packed and unpacked.
#include "runtime/render/atlas_pages.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "runtime/render/pixel_runs.h"

namespace mg::test {
namespace {

// Two groups of tests share this code. The first sends pixel arrays through PackRuns and expects
// UnpackRuns and PackedPixelAt to give the same values back, even at the end of a stream or when
// it is cut short. The second builds a fresh AtlasPages per test, and the slot that Allocate
// returns supplies the page and offsets for later writes and reads. Pattern makes the pictures, so
// expected pixels can be built again from size and seed instead of being stored.
struct RunsCase {
  std::string name;
  std::vector<uint32_t> pixels;
};

std::vector<uint32_t> Repeat(uint32_t p, size_t n) { return std::vector<uint32_t>(n, p); }
std::vector<uint32_t> Join(std::vector<std::vector<uint32_t>> parts) {
  std::vector<uint32_t> out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

class PixelRunsTest : public ::testing::TestWithParam<RunsCase> {};

TEST_P(PixelRunsTest, UnpacksToWhatWasPackedAndReadsEveryPixelInPlace) {
  const std::vector<uint32_t>& pixels = GetParam().pixels;
  const std::vector<uint32_t> packed = PackRuns(pixels.data(), pixels.size());
  // The filler is not zero, so a pixel that UnpackRuns fails to write shows up even where the
  // expected value is 0.
  std::vector<uint32_t> out(pixels.size(), 0xDEADBEEFu);
  UnpackRuns(packed, out.data(), out.size());
  EXPECT_EQ(out, pixels);
  for (size_t i = 0; i < pixels.size(); ++i) ASSERT_EQ(PackedPixelAt(packed, i), pixels[i]) << "pixel " << i;
  // One past the end must read as 0; for the Empty case that is index 0.
  EXPECT_EQ(PackedPixelAt(packed, pixels.size()), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, PixelRunsTest,
    ::testing::Values(RunsCase{"Empty", {}}, RunsCase{"OnePixel", {7}}, RunsCase{"OneRun", Repeat(0x11223344u, 2048)},
                      RunsCase{"AllDifferent", {1, 2, 3, 4, 5, 6}},
                      RunsCase{"RunsBetweenLiterals", Join({{1, 2}, Repeat(9, 5), {3}, Repeat(0, 3), {4, 5}})},
                      RunsCase{"LonePixelsAtBothEnds", Join({{8}, Repeat(6, 4), {8}})},
                      RunsCase{"PairsOnly", {1, 1, 2, 2, 3, 3}}),
    [](const ::testing::TestParamInfo<RunsCase>& c) { return c.param.name; });

TEST(PixelRunsTest, FlatRowsPackToAFewWords) {
  const std::vector<uint32_t> row = Join({Repeat(0, 1000), Repeat(0xFF8800FFu, 1048)});
  // Two runs take four words, two per run, however long each run is.
  EXPECT_EQ(PackRuns(row.data(), row.size()).size(), 4u);
}

TEST(PixelRunsTest, AStreamThatEndsEarlyLeavesTheRestClear) {
  std::vector<uint32_t> packed = PackRuns(Repeat(5, 10).data(), 10);
  packed.pop_back();  // the run's value is gone
  // Starts nonzero, so the zeros expected below must have been written by UnpackRuns.
  std::vector<uint32_t> out(10, 0xFFu);
  UnpackRuns(packed, out.data(), out.size());
  EXPECT_EQ(out, Repeat(0, 10));
}

// A picture whose every pixel tells where it belongs.
Image Pattern(int w, int h, uint32_t seed) {
  Image image(w, h, 0);
  // The seed fills the high 16 bits and the position the low ones, so pictures with different
  // seeds differ at the same position. Dividing x by 4 gives stretches of four equal pixels, which
  // leaves the packer runs to find: in row 0, x 0 to 3 add 0 and x 4 to 7 add 7.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.Set(x, y, (seed << 16) ^ static_cast<uint32_t>(y * 131 + (x / 4) * 7));
  return image;
}

struct Placed {
  AtlasPages::Slot slot;
  int w = 0, h = 0;
};

TEST(AtlasPagesTest, PicturesStayInsideTheirPageAndNeverOverlap) {
  AtlasPages pages(512, 256, 192);
  // A fixed seed gives the same sizes on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  std::vector<Placed> placed;
  // Sides range from 4 to 123, below the large side of 192, so pages are added because the earlier
  // ones ran out of room.
  while (pages.count() < 3) {
    int w = 4 + static_cast<int>(rng() % 120), h = 4 + static_cast<int>(rng() % 120);
    placed.push_back({pages.Allocate(w, h), w, h});
  }
  for (size_t i = 0; i < placed.size(); ++i) {
    const Placed& a = placed[i];
    ASSERT_GE(a.slot.x, 0);
    ASSERT_GE(a.slot.y, 0);
    ASSERT_LE(a.slot.x + a.w, pages.width(a.slot.page));
    ASSERT_LE(a.slot.y + a.h, pages.height(a.slot.page));
    for (size_t j = 0; j < i; ++j) {
      const Placed& b = placed[j];
      if (a.slot.page != b.slot.page) continue;
      // Two rectangles are apart when one ends at or before the other's start on either axis.
      // Touching edges are allowed: x 0 with width 50 is apart from x 50.
      bool apart = a.slot.x + a.w <= b.slot.x || b.slot.x + b.w <= a.slot.x || a.slot.y + a.h <= b.slot.y ||
                   b.slot.y + b.h <= a.slot.y;
      ASSERT_TRUE(apart) << "pictures " << j << " and " << i;
    }
  }
}

TEST(AtlasPagesTest, SmallPicturesFillTheRoomBesideATallOne) {
  AtlasPages pages(1024, 1024, 768);
  pages.Allocate(200, 480);
  // Beside the tall picture 824 columns remain, enough for six of these across (768). Forty need
  // seven rows, 448 high, which fits within the 480 checked below.
  for (int i = 0; i < 40; ++i) pages.Allocate(128, 64);
  EXPECT_EQ(pages.count(), 1);
  EXPECT_LE(pages.usedRows(0), 480);
}

TEST(AtlasPagesTest, APictureLargerThanTheLargeSideGetsAPageOfItsSize) {
  AtlasPages pages(1024, 512, 256);
  pages.Allocate(16, 16);
  // Only the width exceeds the large side of 256; one long side is enough.
  AtlasPages::Slot big = pages.Allocate(300, 40);
  EXPECT_EQ(big.page, 1);
  EXPECT_EQ(pages.width(1), 300);
  EXPECT_EQ(pages.height(1), 40);
  EXPECT_EQ(pages.Allocate(16, 16).page, 0);  // later small ones still go to the shared page
}

TEST(AtlasPagesTest, PixelsReadBackUnchangedAfterTheirBandsWerePacked) {
  AtlasPages pages(1024, 1024, 512);
  std::vector<Placed> placed;
  // Far more bands than stay open, so most are packed by the end.
  for (uint32_t i = 0; i < 60; ++i) {
    Placed p{pages.Allocate(90, 70), 90, 70};
    pages.Write(p.slot.page, p.slot.x, p.slot.y, Pattern(p.w, p.h, i + 1));
    placed.push_back(p);
  }
  // Writing again into the first (packed) band must keep its neighbours.
  pages.Write(placed[0].slot.page, placed[0].slot.x, placed[0].slot.y, Pattern(90, 70, 99));
  // What the pages would take at four bytes per pixel. Using 1024 by 1024 for each page holds
  // because 90 by 70 pictures stay under the large side of 512.
  const size_t raw = static_cast<size_t>(pages.count()) * 1024 * 1024 * 4;
  const size_t held = pages.heldBytes();
  EXPECT_LT(held, raw / 2);
  // Packs the bands still open, so the reads below go through packed data.
  pages.PackOpenBands();
  EXPECT_LT(pages.heldBytes(), held);
  for (size_t i = 0; i < placed.size(); ++i) {
    const Placed& p = placed[i];
    // Slot 0 was overwritten with seed 99; the others keep the seed of their first write, i + 1.
    const Image expected = Pattern(p.w, p.h, i == 0 ? 99 : static_cast<uint32_t>(i + 1));
    for (int y = 0; y < p.h; y += 23)
      for (int x = 0; x < p.w; x += 17)
        ASSERT_EQ(pages.At(p.slot.page, p.slot.x + x, p.slot.y + y), expected.At(x, y)) << "picture " << i;
    int rows = 0;
    // The callback gets y in page coordinates, but its row pointer starts at the left edge of the
    // area, so only y needs the slot's offset taken off.
    pages.ReadArea(p.slot.page, {p.slot.x, p.slot.y, p.slot.x + p.w, p.slot.y + p.h},
                   [&](int y, const uint32_t* row) {
                     for (int x = 0; x < p.w; ++x) ASSERT_EQ(row[x], expected.At(x, y - p.slot.y)) << "picture " << i;
                     ++rows;
                   });
    EXPECT_EQ(rows, p.h);
  }
}

TEST(AtlasPagesTest, ChangesSinceTheStartCoverEveryWriteAndNothingElse) {
  AtlasPages pages(512, 512, 256);
  AtlasPages::Slot a = pages.Allocate(40, 30);
  pages.Write(a.page, a.x, a.y, Pattern(40, 30, 1));
  AtlasPages::Slot b = pages.Allocate(60, 90);
  pages.Write(b.page, b.x, b.y, Pattern(60, 90, 2));
  AtlasPages::Area all = pages.ChangedSince(0, 0);
  EXPECT_EQ(all.x0, 0);
  EXPECT_EQ(all.y0, 0);
  EXPECT_EQ(all.x1, std::max(a.x + 40, b.x + 60));
  EXPECT_EQ(all.y1, std::max(a.y + 30, b.y + 90));
  // Taken after both writes, so asking with it must give an empty area, and later only the write
  // to c.
  const uint32_t seen = pages.version(0);
  EXPECT_TRUE(pages.ChangedSince(0, seen).IsEmpty());
  AtlasPages::Slot c = pages.Allocate(10, 10);
  pages.Write(c.page, c.x, c.y, Pattern(10, 10, 3));
  AtlasPages::Area later = pages.ChangedSince(0, seen);
  EXPECT_EQ(later.x0, c.x);
  EXPECT_EQ(later.y1, c.y + 10);
}

TEST(AtlasPagesTest, AReleasedPageHoldsNothingAndTakesTheNextPictures) {
  AtlasPages pages(512, 512, 256);
  AtlasPages::Slot shared = pages.Allocate(200, 200);
  pages.Write(shared.page, shared.x, shared.y, Pattern(200, 200, 1));
  AtlasPages::Slot own = pages.Allocate(300, 40);  // a page of its own
  pages.Write(own.page, own.x, own.y, Pattern(300, 40, 2));
  pages.PackOpenBands();
  const size_t held = pages.heldBytes();
  const uint32_t generation = pages.generation(shared.page);

  pages.Release(shared.page);
  pages.Release(own.page);
  EXPECT_TRUE(pages.IsReleased(shared.page));
  EXPECT_TRUE(pages.IsReleased(own.page));
  EXPECT_NE(pages.generation(shared.page), generation);
  EXPECT_EQ(pages.heldBytes(), 0u) << "of " << held;
  // Seed 1 made this pixel nonzero, so 0 shows that the old picture is gone.
  EXPECT_EQ(pages.At(shared.page, shared.x + 5, shared.y + 5), 0u);

  // The room is free again: the same pages take the next pictures, from the top.
  AtlasPages::Slot again = pages.Allocate(200, 200);
  EXPECT_EQ(again.page, shared.page);
  EXPECT_EQ(again.y, 0);
  EXPECT_FALSE(pages.IsReleased(shared.page));
  // 280 is over the large side of 256, so this needs a page of its own again. It reuses the
  // released index but takes the new size, not the old 300 by 40.
  EXPECT_EQ(pages.Allocate(280, 50).page, own.page);
  EXPECT_EQ(pages.width(own.page), 280);
  EXPECT_EQ(pages.count(), 2);
  // Only what was written since counts as changed.
  pages.Write(again.page, again.x, again.y, Pattern(20, 20, 3));
  AtlasPages::Area changed = pages.ChangedSince(again.page, 0);
  EXPECT_EQ(changed.x1 - changed.x0, 20);
  EXPECT_EQ(changed.y1 - changed.y0, 20);
}

}  // namespace
}  // namespace mg::test
