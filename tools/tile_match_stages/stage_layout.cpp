/*
 * Builds the tile layers of a stage from a layout definition and checks finished stages. MakeStage
 * fills the ground layer by shape, stacks mirrored layers on it, adds the side piles, trims the
 * tile count to a multiple of three and copies the cells into a MiruStage. CandidateLayout derives
 * a definition from a position in a pool, with larger boards and later piles along the way. The
 * two checks at the end only read a stage: one asks for full support under each upper tile, the
 * other for a consistent chain of covers.
 */
#include "tools/tile_match_stages/stage_layout.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace mg::stagegen {
namespace {

// Cells of all layers of one stage; layer L uses cells of parity L.
struct Stack {
  int width = 0;
  int height = 0;
  std::vector<std::vector<char>> layers;  // [layer][y * width + x]

  bool Has(int layer, int x, int y) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size()) || x < 0 || y < 0 || x >= width || y >= height) return false;
    return layers[static_cast<size_t>(layer)][static_cast<size_t>(y * width + x)] != 0;
  }
  void Set(int layer, int x, int y, bool on) { layers[static_cast<size_t>(layer)][static_cast<size_t>(y * width + x)] = on; }
  // Neighbouring tiles of a layer are two cells apart, so the tiles below sit one cell off
  // diagonally: (3, 3) rests on (2, 2), (4, 2), (2, 4) and (4, 4).
  bool RestsOnFour(int layer, int x, int y) const {
    return Has(layer - 1, x - 1, y - 1) && Has(layer - 1, x + 1, y - 1) && Has(layer - 1, x - 1, y + 1) &&
           Has(layer - 1, x + 1, y + 1);
  }
  // Nothing above lies on it, so it can go without leaving a tile in the air.
  bool CarriesNothing(int layer, int x, int y) const {
    return !Has(layer + 1, x - 1, y - 1) && !Has(layer + 1, x + 1, y - 1) && !Has(layer + 1, x - 1, y + 1) &&
           !Has(layer + 1, x + 1, y + 1);
  }
  int Count() const {
    int n = 0;
    for (const auto& l : layers) n += static_cast<int>(std::count(l.begin(), l.end(), 1));
    return n;
  }
};

bool InShape(Shape shape, int i, int j, int n, int m) {
  // The floor of 0.5 keeps a single column or row from dividing by zero. With 7 columns hx is 3,
  // so column 0 gives a = 1 and column 3 gives a = 0.
  float hx = std::max((n - 1) / 2.0f, 0.5f);
  float hy = std::max((m - 1) / 2.0f, 0.5f);
  float a = std::fabs(static_cast<float>(i) - (n - 1) / 2.0f) / hx;  // 0 centre .. 1 edge
  float b = std::fabs(static_cast<float>(j) - (m - 1) / 2.0f) / hy;
  switch (shape) {
    case Shape::Rectangle: return true;
    case Shape::Diamond: return a + b <= 1.35f;
    case Shape::Ring: return !(a < 0.45f && b < 0.45f);
    case Shape::Cross: return a <= 0.4f || b <= 0.4f;
    // The waist keeps about the inner third; the limit grows with b to 1.2, so the first and last
    // rows are full.
    case Shape::Hourglass: return a <= 0.35f + 0.85f * b;
    case Shape::Columns: return (i % 3 != 1) || b > 0.75f;
    case Shape::Rounded: return !(a > 0.8f && b > 0.75f);
    case Shape::Heart: {
      bool top = static_cast<float>(j) > (m - 1) * 0.7f;
      if (top && a < 0.2f) return false;  // the notch between the lobes
      float fromTop = 1 - static_cast<float>(j) / std::max(m - 1, 1);
      return a <= 1.25f - 0.9f * (1 - fromTop) * (1 - fromTop) + (top ? 0 : 0.1f);
    }
  }
  return true;
}

// Takes tiles off the top until the count divides by three. With 31 tiles and no centre tile to
// take, one pair goes (29, remainder 2) and then another (27). Pairs go together to keep the board
// symmetric; a tile without its mirror goes only when there is neither a pair nor a centre tile.
void TrimToThrees(Stack& s) {
  auto mirror = [&s](int x) { return s.width - 1 - x; };
  for (int guard = 0; guard < 1000; ++guard) {
    int r = s.Count() % 3;
    if (r == 0) return;
    // The highest tiles that carry nothing, single centre tiles and mirrored pairs.
    int best = -1;
    std::vector<std::pair<int, int>> centres, pairs, any;
    for (int l = static_cast<int>(s.layers.size()) - 1; l >= 0 && best < 0; --l) {
      for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
          if (!s.Has(l, x, y) || !s.CarriesNothing(l, x, y)) continue;
          any.emplace_back(x, y);
          if (x == mirror(x)) centres.emplace_back(x, y);
          else if (x < mirror(x) && s.Has(l, mirror(x), y) && s.CarriesNothing(l, mirror(x), y)) pairs.emplace_back(x, y);
        }
      // Stopping at the first layer with a candidate means that all three lists hold cells of
      // layer best.
      if (!any.empty()) best = l;
    }
    if (best < 0) return;
    if (r == 1 && !centres.empty()) {
      s.Set(best, centres.front().first, centres.front().second, false);
    } else if (!pairs.empty()) {
      s.Set(best, pairs.front().first, pairs.front().second, false);
      s.Set(best, mirror(pairs.front().first), pairs.front().second, false);
    } else if (!centres.empty()) {
      s.Set(best, centres.front().first, centres.front().second, false);
    } else {
      s.Set(best, any.front().first, any.front().second, false);
    }
  }
}

}  // namespace

std::string ShapeName(Shape shape) {
  switch (shape) {
    case Shape::Rectangle: return "rectangle";
    case Shape::Diamond: return "diamond";
    case Shape::Ring: return "ring";
    case Shape::Cross: return "cross";
    case Shape::Hourglass: return "hourglass";
    case Shape::Columns: return "columns";
    case Shape::Rounded: return "rounded";
    case Shape::Heart: return "heart";
  }
  return "?";
}

MiruStage MakeStage(int number, const LayoutDef& def) {
  const int n = std::max(def.columns, 1);
  const int m = std::max(def.rows, 1);
  // Piles come in mirrored pairs, so an odd number is rounded down: 5 becomes 4 with seven
  // columns, and 2 with three to six.
  const int piles = def.pileHeight > 0 && n >= 3 ? std::min(def.piles / 2 * 2, n >= 7 ? 4 : 2) : 0;
  // The piles' band: one row of tiles and a gap of half a tile under the main stack.
  const int band = piles > 0 ? 4 : 0;
  // The piles may be taller than the main stack: depth 2 with piles of 6 makes six layers.
  const int depth = std::max(def.depth, piles > 0 ? def.pileHeight : 1);
  Stack s;
  s.width = 2 * n - 1;
  s.height = 2 * m - 1 + band;
  std::mt19937_64 rng(def.seed);
  std::uniform_real_distribution<float> chance(0, 1);

  s.layers.emplace_back(static_cast<size_t>(s.width * s.height), 0);
  for (int j = 0; j < m; ++j)
    for (int i = 0; i < n; ++i)
      if (InShape(def.shape, i, j, n, m)) s.Set(0, 2 * i, 2 * j + band, true);

  for (int l = 1; l < depth; ++l) {
    s.layers.emplace_back(static_cast<size_t>(s.width * s.height), 0);
    // Layers above the main stack start empty and are filled by the piles further down.
    if (l >= def.depth) continue;
    int placed = 0;
    std::vector<std::pair<int, int>> possible;
    // Only the left half and the centre are scanned, as each tile is set with its mirror. The
    // width is odd, so the mirrored cell has the same parity and fits the layer too.
    for (int y = l % 2; y < s.height; y += 2)
      for (int x = l % 2; x <= s.width - 1 - x; x += 2)
        if (s.RestsOnFour(l, x, y) && s.RestsOnFour(l, s.width - 1 - x, y)) possible.emplace_back(x, y);
    for (auto [x, y] : possible) {
      if (chance(rng) > def.density) continue;
      s.Set(l, x, y, true);
      s.Set(l, s.width - 1 - x, y, true);
      ++placed;
    }
    // When chance skips every supported cell, one pair is still placed, so the stack does not end
    // early by luck.
    if (placed == 0 && !possible.empty()) {
      auto [x, y] = possible[possible.size() / 2];
      s.Set(l, x, y, true);
      s.Set(l, s.width - 1 - x, y, true);
      ++placed;
    }
    if (placed == 0) {
      // With piles the empty layer has to stay, as they are set by layer index later. Without them
      // nothing could rest on it, so the stack ends here.
      if (piles > 0) continue;
      s.layers.pop_back();
      break;
    }
  }
  // Pile k stands on tile column 0, 2, ... from the left edge, its mirror from the right edge;
  // its tiles step half a tile inwards and back.
  for (int k = 0; k < piles / 2; ++k)
    for (int l = 0; l < def.pileHeight && l < depth; ++l) {
      // The first pile takes x = 0, 1, 0, 1 going up and the second 4, 5, 4, 5; at 13 cells wide
      // their mirrors start at 12 and 8. The rows used are 0 and 1, below the main stack, which
      // starts at 4.
      int x = 4 * k + l % 2;
      s.Set(l, x, l % 2, true);
      s.Set(l, s.width - 1 - x, l % 2, true);
    }
  // Trimming comes after the piles so that their tiles are counted too. It can empty top layers,
  // which are dropped next, though one layer always stays.
  TrimToThrees(s);
  while (s.layers.size() > 1 && std::count(s.layers.back().begin(), s.layers.back().end(), 1) == 0) s.layers.pop_back();

  MiruStage stage;
  stage.stage = number;
  for (size_t l = 0; l < s.layers.size(); ++l) {
    MiruLayer layer;
    layer.id = static_cast<int>(l) + 1;
    layer.width = s.width;
    layer.height = s.height;
    for (char c : s.layers[l]) layer.data.push_back(c ? 1 : 0);
    stage.layers.push_back(std::move(layer));
  }
  return stage;
}

LayoutDef CandidateLayout(int index, int poolSize) {
  static const Shape kCycle[] = {Shape::Rectangle, Shape::Diamond,   Shape::Rounded, Shape::Cross,
                                 Shape::Ring,      Shape::Hourglass, Shape::Heart,   Shape::Columns};
  // poolSize must be at least 1 for the clamp. The generator is seeded from the position, so the
  // same arguments repeat the same layout; adding or moving a draw changes the values drawn after
  // it.
  const int s = std::clamp(index, 0, poolSize - 1);
  const float f = static_cast<float>(s) / static_cast<float>(std::max(poolSize - 1, 1));
  std::mt19937_64 rng(900 + static_cast<uint64_t>(s));
  auto pick = [&rng](int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<uint64_t>(hi - lo + 1)); };
  std::uniform_real_distribution<float> unit(0, 1);
  LayoutDef def;
  def.shape = f < 0.05f ? Shape::Rectangle : kCycle[rng() % std::size(kCycle)];
  def.density = 0.7f + 0.3f * unit(rng);
  def.seed = 7000 + static_cast<uint64_t>(s);
  if (f < 0.35f) {
    // One stack: wider, taller and deeper along the pool.
    float g = f / 0.35f;
    // Halfway, at g = 0.5, this gives 5 or 6 columns, 5 or 6 rows and a depth of 3 or 4. The depth
    // is capped by the shorter side because each layer resting on four has one column and one row
    // less.
    def.columns = std::min(7, 3 + static_cast<int>(g * 4.5f) + pick(0, 1));
    def.rows = std::min(8, 2 + static_cast<int>(g * 6) + pick(0, 1));
    def.depth = std::clamp(1 + static_cast<int>(g * 6 + 2 * unit(rng) - 1), 1, std::min(def.columns, def.rows));
    return def;
  }
  // A low stack with piles under it: a pile shows one free tile at a time, so the taller the
  // piles and the more of the tiles they hold, the fewer free tiles the board offers.
  float g = (f - 0.35f) / 0.65f;
  // An 8 is cut to 7, so seven columns, the only width that allows four piles, come up about half
  // the time.
  def.columns = std::min(7, pick(5, 8));
  def.piles = def.columns == 7 && unit(rng) < 0.3f + 0.7f * g ? 4 : 2;
  // The height goes from 4 to 6 at the start of this range to 9 or 10 at its end, where the clamp
  // cuts off 11.
  def.pileHeight = std::clamp(5 + static_cast<int>(g * 5 + 0.5f) + pick(-1, 1), 3, 10);
  def.rows = pick(1, 4);
  def.depth = pick(1, std::min({3, def.rows, def.columns}));
  return def;
}

// Cells outside the lower layer count as empty. A pile tile above the ground layer has no four
// tiles under it, so a stage with such piles does not pass.
bool EveryTileRestsOnFour(const MiruStage& stage) {
  for (size_t l = 1; l < stage.layers.size(); ++l) {
    const MiruLayer& upper = stage.layers[l];
    const MiruLayer& lower = stage.layers[l - 1];
    auto has = [&lower](int x, int y) {
      if (x < 0 || y < 0 || x >= lower.width || y >= lower.height) return false;
      size_t i = static_cast<size_t>(y * lower.width + x);
      return i < lower.data.size() && lower.data[i] != 0;
    };
    for (size_t i = 0; i < upper.data.size(); ++i) {
      if (upper.data[i] == 0) continue;
      int x = static_cast<int>(i) % upper.width, y = static_cast<int>(i) / upper.width;
      if (!has(x - 1, y - 1) || !has(x + 1, y - 1) || !has(x - 1, y + 1) || !has(x + 1, y + 1)) return false;
    }
  }
  return true;
}

// Each upper tile u needs a tile diagonally under it, and whatever u overlaps further down must
// also be overlapped by one of those. Applied layer by layer, this gives a hidden tile a cover
// directly above it. A tile at (3, 3) on layer 3 with only (2, 2) under it fails if layer 0 has a
// tile at (4, 4).
bool ShowsFreeOnlyWhenUncovered(const MiruStage& stage) {
  struct Cell {
    int layer, x, y;
  };
  std::vector<Cell> tiles;
  for (size_t l = 0; l < stage.layers.size(); ++l) {
    const MiruLayer& layer = stage.layers[l];
    if (layer.width <= 0) continue;
    for (size_t i = 0; i < layer.data.size(); ++i)
      if (layer.data[i] != 0)
        tiles.push_back({static_cast<int>(l), static_cast<int>(i) % layer.width, static_cast<int>(i) / layer.width});
  }
  auto overlaps = [](const Cell& a, const Cell& b) { return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1; };
  for (const Cell& u : tiles) {
    if (u.layer == 0) continue;
    std::vector<Cell> under;
    for (const Cell& v : tiles)
      if (v.layer == u.layer - 1 && std::abs(v.x - u.x) == 1 && std::abs(v.y - u.y) == 1) under.push_back(v);
    if (under.empty()) return false;
    for (const Cell& t : tiles) {
      if (t.layer >= u.layer - 1 || !overlaps(t, u)) continue;
      if (std::none_of(under.begin(), under.end(), [&](const Cell& v) { return overlaps(v, t); })) return false;
    }
  }
  return true;
}

}  // namespace mg::stagegen
