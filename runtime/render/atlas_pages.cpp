/*
 * Packs pictures into atlas pages and keeps a copy of their pixels in memory, mostly compressed.
 * Allocate finds a place using each page's skyline, and Write then copies the picture in, logging
 * the changed rectangle so that ChangedSince can tell a consumer what to upload. Pixels are held
 * in horizontal bands: writing opens a band as plain pixels, and once too many are open the least
 * recently written one is packed again. Reads work on either form without opening anything.
 */
#include "runtime/render/atlas_pages.h"

#include <algorithm>

#include "runtime/render/pixel_runs.h"

namespace mg {

uint32_t AtlasPages::NextSerial() {
  static uint32_t next = 1;
  return next++;
}

// Only large pictures reuse a released page here; Allocate finds released shared pages by itself.
// Appending may move pages_, so references to pages taken earlier must not be used after this
// call. The band count rounds up, so a partly filled last band still gets an entry.
AtlasPages::Page& AtlasPages::AddPage(int w, int h, bool dedicated) {
  // A released page of a large picture takes the next one: its slot would be wasted otherwise.
  for (Page& old : pages_)
    if (dedicated && old.released && old.dedicated) {
      old.width = w;
      old.height = h;
      old.bands.assign(static_cast<size_t>((h + kBandRows - 1) / kBandRows), Band{});
      old.released = false;
      return old;
    }
  Page p;
  p.width = w;
  p.height = h;
  p.bands.resize(static_cast<size_t>((h + kBandRows - 1) / kBandRows));
  p.dedicated = dedicated;
  pages_.push_back(std::move(p));
  return pages_.back();
}

// Tries the left edge of each span and returns the index where the picture would rest lowest in y,
// or -1 when none fits; ties go to the leftmost. With spans {x 0, width 100, y 40} and {100, 156,
// 10} on a page 256 wide, a width of 120 rests at 40 from the first and at 10 from the second, so
// the second wins.
int AtlasPages::BestSpan(const Page& p, int w, int h, int pageHeight, int* y) {
  int best = -1, bestTop = 0;
  for (size_t i = 0; i < p.skyline.size() && p.skyline[i].x + w <= p.width; ++i) {
    int top = 0;
    for (size_t j = i; j < p.skyline.size() && p.skyline[j].x < p.skyline[i].x + w; ++j)
      top = std::max(top, p.skyline[j].y);
    if (top + h > pageHeight) continue;
    if (best < 0 || top < bestTop) best = static_cast<int>(i), bestTop = top;
  }
  *y = bestTop;
  return best;
}

// Here y is the row just past the picture. Spans must stay sorted by x and cover the page without
// gaps. Continuing BestSpan's example with a picture 30 high, y is 40: the new span {100, 120, 40}
// merges with its left neighbour into {0, 220, 40}, and {220, 36, 10} remains. Any gap beneath a
// raised span is lost until Release.
void AtlasPages::Place(Page& p, int span, int w, int y) {
  const int x = p.skyline[span].x;
  std::vector<Span> next(p.skyline.begin(), p.skyline.begin() + span);
  next.push_back({x, w, y});
  for (size_t j = span; j < p.skyline.size(); ++j) {
    const Span& s = p.skyline[j];
    if (s.x + s.width <= x + w) continue;  // now under the picture
    const int from = std::max(s.x, x + w);
    next.push_back({from, s.x + s.width - from, s.y});
  }
  // Neighbours at one height are one span, which keeps the walk short.
  std::vector<Span> merged;
  for (const Span& s : next) {
    if (!merged.empty() && merged.back().y == s.y) merged.back().width += s.width;
    else merged.push_back(s);
  }
  p.skyline = std::move(merged);
}

int AtlasPages::StartRows() const { return std::min(height_, kGrowRows); }

void AtlasPages::Grow(Page& p, int rows) {
  if (rows <= p.height) return;
  // Doubling keeps height_ / height a power of two, so uvs rescale to the texture exactly.
  int height = std::max(p.height, StartRows());
  while (height < rows && height < height_) height *= 2;
  p.height = std::min(height, height_);
  p.bands.resize(static_cast<size_t>((p.height + kBandRows - 1) / kBandRows));
}

AtlasPages::Slot AtlasPages::Allocate(int w, int h) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  if (w > largeSide_ || h > largeSide_) {
    Page& p = AddPage(w, h, true);
    return {static_cast<int>(&p - pages_.data()), 0, 0};
  }
  for (int i = 0; i < count(); ++i) {
    Page& p = pages_[i];
    // Pages for a single large picture have no skyline and never take a second one.
    if (p.skyline.empty()) continue;
    int y = 0;
    int span = BestSpan(p, w, h, height_, &y);
    if (span < 0) continue;
    p.released = false;
    Grow(p, y + h);
    // The x must be read before Place, which replaces the skyline.
    Slot s{i, p.skyline[span].x, y};
    Place(p, span, w, y + h);
    return s;
  }
  // The retry ends because an empty page has room, which requires largeSide_ to exceed neither
  // width_ nor height_.
  AddPage(width_, StartRows(), false).skyline = {{0, width_, 0}};
  return Allocate(w, h);
}

void AtlasPages::Release(int page) {
  Page& p = pages_[page];
  for (Band& b : p.bands) {
    if (!b.pixels.empty()) --openBands_;
    b = Band{};
  }
  if (p.dedicated) {
    std::vector<Band>().swap(p.bands);
    p.width = p.height = 0;
  } else {
    p.skyline = {{0, p.width, 0}};
    p.height = StartRows();
    p.bands.resize(static_cast<size_t>((p.height + kBandRows - 1) / kBandRows));
    p.bands.shrink_to_fit();
  }
  std::vector<Area>().swap(p.edits);
  p.version = 0;
  p.historyStart = 0;
  // Versions restart at 0, so a consumer's old version number may look up to date; the generation
  // is what tells it that the page was emptied.
  ++p.generation;
  p.released = true;
}

int AtlasPages::BandRows(const Page& p, int band) { return std::min(kBandRows, p.height - band * kBandRows); }

// The band must be open, or openBands_ would be counted down twice.
void AtlasPages::Pack(Band& b) {
  b.packed = PackRuns(b.pixels.data(), b.pixels.size());
  std::vector<uint32_t>().swap(b.pixels);
  --openBands_;
}

void AtlasPages::PackOldestBand() {
  Band* oldest = nullptr;
  for (Page& p : pages_)
    for (Band& b : p.bands)
      if (!b.pixels.empty() && (!oldest || b.lastWrite < oldest->lastWrite)) oldest = &b;
  if (oldest) Pack(*oldest);
}

void AtlasPages::PackOpenBands() {
  if (openBands_ == 0) return;
  for (Page& p : pages_)
    for (Band& b : p.bands)
      if (!b.pixels.empty()) Pack(b);
}

// The reference holds only until the band is packed, which a later OpenBand may do, so Write asks
// again for each row. Packing the oldest before filling this one keeps the number of open bands at
// kOpenBands; this band cannot be picked, as its pixels are still empty.
std::vector<uint32_t>& AtlasPages::OpenBand(Page& p, int band) {
  Band& b = p.bands[band];
  b.lastWrite = ++writeClock_;
  if (!b.pixels.empty()) return b.pixels;
  if (openBands_ >= kOpenBands) PackOldestBand();
  b.pixels.resize(static_cast<size_t>(p.width) * BandRows(p, band));
  if (!b.packed.empty()) UnpackRuns(b.packed, b.pixels.data(), b.pixels.size());
  std::vector<uint32_t>().swap(b.packed);
  ++openBands_;
  return b.pixels;
}

void AtlasPages::Write(int page, int x, int y, const Image& pixels) {
  Page& p = pages_[page];
  const int x0 = std::max(x, 0), x1 = std::min(x + pixels.width, p.width);
  const int y0 = std::max(y, 0), y1 = std::min(y + pixels.height, p.height);
  if (x0 >= x1 || y0 >= y1) return;
  // Keep a bounded history; a consumer further behind uploads the whole page.
  if (p.edits.size() >= 4096) {
    p.historyStart += static_cast<uint32_t>(p.edits.size());
    p.edits.clear();
  }
  // One edit per version keeps version equal to historyStart plus edits.size(), which ChangedSince
  // relies on for its indexing.
  p.edits.push_back({x0, y0, x1, y1});
  ++p.version;
  for (int row = y0; row < y1; ++row) {
    std::vector<uint32_t>& band = OpenBand(p, row / kBandRows);
    // Skips what was clipped: a picture 10 wide at x = -3 starts at its column 3 and copies 7
    // pixels.
    const uint32_t* src = pixels.pixels.data() + static_cast<size_t>(row - y) * pixels.width + (x0 - x);
    std::copy(src, src + (x1 - x0), band.data() + static_cast<size_t>(row % kBandRows) * p.width + x0);
  }
}

uint32_t AtlasPages::At(int page, int x, int y) const {
  const Page& p = pages_[page];
  if (x < 0 || y < 0 || x >= p.width || y >= p.height) return 0;
  const Band& b = p.bands[y / kBandRows];
  const size_t index = static_cast<size_t>(y % kBandRows) * p.width + x;
  return b.pixels.empty() ? PackedPixelAt(b.packed, index) : b.pixels[index];
}

// Calls row in ascending y with a pointer to the first column inside the page, not to area.x0 when
// that is negative. The pointer is good only during the call, since the next packed band reuses
// the buffer.
void AtlasPages::ReadArea(int page, const Area& area,
                          const std::function<void(int y, const uint32_t* pixels)>& row) const {
  const Page& p = pages_[page];
  const int x0 = std::max(area.x0, 0), x1 = std::min(area.x1, p.width);
  const int y0 = std::max(area.y0, 0), y1 = std::min(area.y1, p.height);
  if (x0 >= x1 || y0 >= y1) return;
  std::vector<uint32_t> unpacked;
  for (int band = y0 / kBandRows; band * kBandRows < y1; ++band) {
    const Band& b = p.bands[band];
    const uint32_t* pixels = b.pixels.data();
    if (b.pixels.empty()) {
      unpacked.resize(static_cast<size_t>(p.width) * BandRows(p, band));
      UnpackRuns(b.packed, unpacked.data(), unpacked.size());
      pixels = unpacked.data();
    }
    const int from = std::max(y0, band * kBandRows), to = std::min(y1, (band + 1) * kBandRows);
    for (int y = from; y < to; ++y) row(y, pixels + static_cast<size_t>(y - band * kBandRows) * p.width + x0);
  }
}

AtlasPages::Area AtlasPages::ChangedSince(int page, uint32_t since) const {
  const Page& p = pages_[page];
  if (since >= p.version) return {};
  if (since < p.historyStart) return {0, 0, p.width, p.height};
  // Starts inside out so that the first edit sets all four sides. With historyStart 4096, version
  // 4099 and since 4097, the edits at indexes 1 and 2 are joined.
  Area a{p.width, p.height, 0, 0};
  for (size_t i = since - p.historyStart; i < p.edits.size(); ++i) {
    const Area& e = p.edits[i];
    a.x0 = std::min(a.x0, e.x0);
    a.y0 = std::min(a.y0, e.y0);
    a.x1 = std::max(a.x1, e.x1);
    a.y1 = std::max(a.y1, e.y1);
  }
  return a;
}

int AtlasPages::usedRows(int page) const {
  const Page& p = pages_[page];
  if (p.skyline.empty()) return p.height;
  int rows = 0;
  for (const Span& s : p.skyline) rows = std::max(rows, s.y);
  return rows;
}

// Counts capacity rather than size, as that is what the vectors really occupy; skylines and edit
// histories are left out.
size_t AtlasPages::heldBytes() const {
  size_t bytes = 0;
  for (const Page& p : pages_)
    for (const Band& b : p.bands) bytes += (b.pixels.capacity() + b.packed.capacity()) * sizeof(uint32_t);
  return bytes;
}

}  // namespace mg
