#include "runtime/render/sprite_library.h"

#include <algorithm>
#include <cmath>

#include "runtime/log.h"
#include "runtime/render/pixel_runs.h"

namespace mg {

namespace {
// Pixels around every picture: the outer ring repeats the picture's edge so that filtering at
// the edge never reads a neighbour.
constexpr int kPad = 2;

int Channel(uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFFu); }

// Whether every row of the area (x0, y0)-(x1, y1) of the image is one colour and the rows step
// evenly (to a unit of rounding) from the first to the last.
bool IsRamp(const Image& image, int x0, int y0, int x1, int y1) {
  if (x1 <= x0 || y1 <= y0) return false;
  auto at = [&](int x, int y) { return image.pixels[static_cast<size_t>(y) * image.width + x]; };
  const uint32_t top = at(x0, y0), bottom = at(x0, y1 - 1);
  for (int y = y0; y < y1; ++y) {
    const uint32_t* row = image.pixels.data() + static_cast<size_t>(y) * image.width;
    if (!std::all_of(row + x0, row + x1, [&](uint32_t p) { return p == row[x0]; })) return false;
    const float t = y1 - y0 > 1 ? static_cast<float>(y - y0) / static_cast<float>(y1 - y0 - 1) : 0.f;
    for (int shift = 0; shift < 32; shift += 8) {
      const float expected = static_cast<float>(Channel(top, shift)) +
                             t * static_cast<float>(Channel(bottom, shift) - Channel(top, shift));
      if (std::abs(static_cast<float>(Channel(row[x0], shift)) - expected) > 1.f) return false;
    }
  }
  return true;
}

}  // namespace

Color ColorRamp::At(float y) const {
  // Row centres sit half a pixel in; past the first or last centre the sample is that row.
  const float span = region.height - 1;
  const float t = span > 0 ? std::clamp((y - region.y - 0.5f) / span, 0.f, 1.f) : 0.f;
  auto channel = [&](int shift) {
    return (static_cast<float>(Channel(top, shift)) +
            t * static_cast<float>(Channel(bottom, shift) - Channel(top, shift))) / 255.f;
  };
  return Color{channel(24), channel(16), channel(8), channel(0)};
}

SpriteLibrary& SpriteLibrary::Instance() {
  static SpriteLibrary library;
  return library;
}

SpriteLibrary::SpriteLibrary() { PlaceWhite(); }

void SpriteLibrary::PlaceWhite() {
  AtlasPages::Slot slot = pages_.Allocate(8 + 2 * kPad, 8 + 2 * kPad);
  Blit(slot.page, Image(8, 8, 0xFFFFFFFFu), slot.x + kPad, slot.y + kPad);
  white_ = {static_cast<float>(slot.x + kPad), static_cast<float>(slot.y + kPad), 8, 8};
  ramps_.push_back({static_cast<uint16_t>(slot.page), white_, 0xFFFFFFFFu, 0xFFFFFFFFu});
}

Vec2 SpriteLibrary::whiteUv() const {
  const int page = whitePage().index;
  return {(white_.x + 4) / pages_.width(page), (white_.y + 4) / pages_.uvHeight(page)};
}

void SpriteLibrary::Blit(int page, const Image& image, int x, int y) {
  // The extruded ring keeps the edge colour but not its alpha, so filtering at a soft edge
  // fades to nothing instead of reading a neighbour.
  constexpr uint32_t kClear = 0xFFFFFF00u;
  const int w = image.width, h = image.height, paddedWidth = w + 2 * kPad;
  Image dst(paddedWidth, h + 2 * kPad, 0);
  for (int row = -kPad; row < h + kPad; ++row) {
    const int sy = std::clamp(row, 0, h - 1);
    const uint32_t* src = image.pixels.data() + static_cast<size_t>(sy) * w;
    uint32_t* out = dst.pixels.data() + static_cast<size_t>(row + kPad) * paddedWidth;
    const uint32_t keep = row == sy ? 0xFFFFFFFFu : kClear;
    for (int i = 0; i < kPad; ++i) {
      out[i] = src[0] & kClear;
      out[kPad + w + i] = src[w - 1] & kClear;
    }
    for (int col = 0; col < w; ++col) out[kPad + col] = src[col] & keep;
  }
  pages_.Write(page, x - kPad, y - kPad, dst);
}

Sprite SpriteLibrary::Add(const std::string& name, const Image& image, SpriteDef def) {
  return AddPainted(name, image, def, nullptr);
}

namespace {
bool HasPixels(const Image& image) {
  return !image.IsEmpty() && image.pixels.size() == static_cast<size_t>(image.width) * image.height;
}
}  // namespace

Sprite SpriteLibrary::AddPainted(const std::string& name, const Image& image, SpriteDef def,
                                 std::function<Image()> make) {
  if (auto it = byName_.find(name); it != byName_.end()) return Sprite(it->second);
  if (!HasPixels(image)) {
    LogError("render: sprite \"" + name + "\" has no pixels; using a blank sprite");
    return AddPainted(name, Image(1, 1, 0), def, nullptr);
  }
  SpriteInfo info;
  info.name = name;
  info.pixelsPerUnit = def.pixelsPerUnit > 0 ? def.pixelsPerUnit : 100;
  info.pivot = def.pivot;
  info.border = image.border;
  info.opaque = std::all_of(image.pixels.begin(), image.pixels.end(), [](uint32_t p) { return (p & 0xFFu) == 0xFFu; });
  info.region = {0, 0, static_cast<float>(image.width), static_cast<float>(image.height)};
  info.resident = false;
  const bool painted = static_cast<bool>(make);
  sprites_.push_back(std::move(info));
  painters_.push_back(std::move(make));
  unplaced_.emplace_back();
  int id = static_cast<int>(sprites_.size()) - 1;
  byName_[name] = id;
  // A picture that can be painted again waits off the pages until it is first drawn (packed
  // after the frame it was made in): a scene makes pictures it does not show yet (hidden
  // panels, the next screen's), and the pages, which a renderer holds whole, keep to what is
  // drawn.
  if (painted) unplaced_[id].image = image;
  else Place(id, image);
  return Sprite(id);
}

void SpriteLibrary::Place(int id, const Image& image) {
  AtlasPages::Slot slot = pages_.Allocate(image.width + 2 * kPad, image.height + 2 * kPad);
  Blit(slot.page, image, slot.x + kPad, slot.y + kPad);
  SpriteInfo& info = sprites_[id];
  info.page = static_cast<uint16_t>(slot.page);
  info.region = {static_cast<float>(slot.x + kPad), static_cast<float>(slot.y + kPad), static_cast<float>(image.width),
                 static_cast<float>(image.height)};
  info.resident = true;
  AddRamps(info, image);
}

const SpriteInfo* SpriteLibrary::Drawable(Sprite s) {
  if (s.id() < 0 || s.id() >= static_cast<int>(sprites_.size())) return nullptr;
  if (sprites_[s.id()].resident) return &sprites_[s.id()];
  if (Unplaced& waiting = unplaced_[s.id()]; !waiting.image.IsEmpty() || !waiting.packed.empty()) {
    if (waiting.image.IsEmpty()) {
      waiting.image = Image(waiting.width, waiting.height, 0);
      UnpackRuns(waiting.packed, waiting.image.pixels.data(), waiting.image.pixels.size());
      waiting.image.border = waiting.border;
    }
    const Image image = std::move(waiting.image);
    waiting = Unplaced{};
    Place(s.id(), image);
    return &sprites_[s.id()];
  }
  if (!painters_[s.id()]) return nullptr;  // never: pages of finished images are kept
  // A painter may register sprites of its own, which moves the list: read the entry after it.
  Image image = painters_[s.id()]();
  const SpriteInfo& info = sprites_[s.id()];
  const int w = static_cast<int>(info.region.width), h = static_cast<int>(info.region.height);
  if (image.width != w || image.height != h || !HasPixels(image)) {
    // Sizes were handed out already (layouts, colliders): a painter must make the same picture.
    LogError("render: sprite \"" + info.name + "\" was painted again at another size; using a blank sprite");
    image = Image(w, h, 0);
  }
  Place(s.id(), image);
  return &sprites_[s.id()];
}

void SpriteLibrary::PackOpenBands() {
  pages_.PackOpenBands();
  for (Unplaced& waiting : unplaced_) {
    if (waiting.image.IsEmpty()) continue;
    waiting.width = waiting.image.width;
    waiting.height = waiting.image.height;
    waiting.border = waiting.image.border;
    waiting.packed = PackRuns(waiting.image.pixels.data(), waiting.image.pixels.size());
    waiting.image = Image();
  }
}

void SpriteLibrary::ReleasePages() {
  // Pictures never drawn are painted again if they ever are.
  for (size_t id = 0; id < unplaced_.size(); ++id)
    if (painters_[id]) unplaced_[id] = Unplaced{};
  std::vector<bool> keep(static_cast<size_t>(pages_.count()), false);
  for (size_t id = 0; id < sprites_.size(); ++id)
    if (sprites_[id].resident && !painters_[id]) keep[sprites_[id].page] = true;
  const int whitePageIndex = whitePage().index;
  for (int page = 0; page < pages_.count(); ++page) {
    if (keep[page] || pages_.IsReleased(page)) continue;
    pages_.Release(page);
    for (SpriteInfo& info : sprites_)
      if (info.resident && info.page == page) info.resident = false;
    std::erase_if(ramps_, [&](const ColorRamp& r) { return r.page == page; });
  }
  // The white block is always there; on an empty first page it goes back to where it was.
  if (pages_.IsReleased(whitePageIndex)) PlaceWhite();
}

void SpriteLibrary::AddRamps(const SpriteInfo& info, const Image& image) {
  const int w = image.width, h = image.height;
  auto add = [&](int x0, int y0, int x1, int y1) {
    const Rect area{info.region.x + static_cast<float>(x0), info.region.y + static_cast<float>(y0),
                    static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)};
    ramps_.push_back({info.page, area, image.pixels[static_cast<size_t>(y0) * w + x0],
                      image.pixels[static_cast<size_t>(y1 - 1) * w + x0]});
  };
  if (IsRamp(image, 0, 0, w, h)) {
    add(0, 0, w, h);
    return;
  }
  // The middle of a nine-slice (a panel's plain inside) is drawn stretched on its own quad.
  // Filtering at its edges reads one pixel of the borders, which must keep to the ramp too.
  const NineSlice& b = info.border;
  if (b.IsEmpty()) return;
  const int x0 = b.left, y0 = b.top, x1 = w - b.right, y1 = h - b.bottom;
  if (x1 > x0 && y1 > y0 &&
      IsRamp(image, std::max(0, x0 - 1), std::max(0, y0 - 1), std::min(w, x1 + 1), std::min(h, y1 + 1)))
    add(x0, y0, x1, y1);
}

Sprite SpriteLibrary::GetOrCreate(const std::string& name, const std::function<Image()>& make, SpriteDef def) {
  if (auto it = byName_.find(name); it != byName_.end()) return Sprite(it->second);
  return AddPainted(name, make ? make() : Image(), def, make);
}

Sprite SpriteLibrary::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? Sprite() : Sprite(it->second);
}

const SpriteInfo* SpriteLibrary::Info(Sprite s) const {
  if (s.id() < 0 || s.id() >= static_cast<int>(sprites_.size())) return nullptr;
  return &sprites_[s.id()];
}

bool SpriteLibrary::IsOpaque(int page, float x0, float y0, float x1, float y1) const {
  auto inside = [&](const Rect& r) { return x0 >= r.x && y0 >= r.y && x1 <= r.x + r.width && y1 <= r.y + r.height; };
  if (page == 0 && inside(white_)) return true;
  for (const SpriteInfo& info : sprites_)
    if (info.opaque && info.resident && info.page == page && inside(info.region)) return true;
  return false;
}

const ColorRamp* SpriteLibrary::RampAt(int page, float x0, float y0, float x1, float y1) const {
  for (const ColorRamp& r : ramps_)
    if (r.page == page && x0 >= r.region.x && y0 >= r.region.y && x1 <= r.region.x + r.region.width &&
        y1 <= r.region.y + r.region.height)
      return &r;
  return nullptr;
}

Vec2 SpriteLibrary::Uv(const SpriteInfo& info, Vec2 pixel) const {
  return {(info.region.x + pixel.x) / pages_.width(info.page), (info.region.y + pixel.y) / pages_.uvHeight(info.page)};
}

}  // namespace mg
