#pragma once
// CPU-side texture pages. Both the sprite atlas and the glyph cache keep their pixels here;
// renderers upload a page when its version changes.
//
// A page is read again only to upload it (once per renderer, then the changes) or to tint a
// glyph, so its pixels are kept in bands of rows, held run-length packed but while they are
// being written: atlas pictures are mostly flat colour and clear pixels, and pack to about a
// tenth. Otherwise the process would hold every page twice, here and in the renderer.
#include <cstdint>
#include <functional>
#include <vector>

#include "runtime/art/image.h"

namespace mg {

class AtlasPages {
 public:
  // Pages of width x height pixels at most; a picture larger than largeSide on either side gets
  // a page of its own of exactly its size. A shared page is only as high as its pictures need
  // (kGrowRows, doubled as often as needed): a renderer's texture of it costs its whole size,
  // and a screen or two of pictures rarely fills a page. Uvs are measured against uvHeight,
  // which stays put while a page grows, so that quads collected before a picture made the page
  // grow (in the same frame) still point at their pixels; the renderer rescales them to height.
  AtlasPages(int width, int height, int largeSide)
      : width_(width), height_(height), largeSide_(largeSide), serial_(NextSerial()) {}
  // Distinguishes page sets: a renderer's uploads of another set (one that was replaced) are stale.
  uint32_t serial() const { return serial_; }

  struct Slot {
    int page = 0;
    int x = 0, y = 0;
  };
  // Room for w x h pixels, as high on a page as it fits (pages fill from the top).
  Slot Allocate(int w, int h);
  // Copies the picture to (x, y) of the page (clipped to it); every write bumps the version.
  void Write(int page, int x, int y, const Image& pixels);
  // A pixel; transparent black outside the page or where nothing was written.
  uint32_t At(int page, int x, int y) const;

  struct Area {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive; empty when x0 >= x1
    bool IsEmpty() const { return x0 >= x1 || y0 >= y1; }
  };
  // Union of the writes made after version `since` (the whole page when that history is gone).
  // Version 0 is the page before anything was written to it.
  Area ChangedSince(int page, uint32_t since) const;
  // Calls row(y, pixels) for each row y of the area (clipped to the page), top to bottom;
  // pixels holds the row's x0..x1 and lasts until the next call.
  void ReadArea(int page, const Area& area, const std::function<void(int y, const uint32_t* pixels)>& row) const;
  // The rows from the top down to the lowest picture placed so far.
  int usedRows(int page) const;
  // Bytes held for the pixels of every page, packed or not.
  size_t heldBytes() const;

  // Frees the page's pixels and its room: the next pictures may go there. Its index stays
  // (released, nothing on it) so that other pages keep theirs.
  void Release(int page);
  bool IsReleased(int page) const { return pages_[page].released; }
  // Changes when the page is released: a renderer's texture of an earlier generation is stale.
  uint32_t generation(int page) const { return pages_[page].generation; }

  int count() const { return static_cast<int>(pages_.size()); }
  int width(int page) const { return pages_[page].width; }
  // The rows the page holds now: its texture's height.
  int height(int page) const { return pages_[page].height; }
  // The height uvs of the page are fractions of (a shared page's largest).
  int uvHeight(int page) const { return pages_[page].dedicated ? pages_[page].height : height_; }
  uint32_t version(int page) const { return pages_[page].version; }

  // Packs every band still unpacked: call when the writes of a while are done (after a frame).
  void PackOpenBands();

  static constexpr int kBandRows = 16;
  static constexpr int kGrowRows = 64;  // a multiple of kBandRows
  // Bands kept unpacked at most while pictures are being written (a scene's pictures are made
  // in one go, all over a page: fewer open bands would pack and unpack the same ones again).
  static constexpr int kOpenBands = 16;

 private:
  // The lowest free row under each span of columns: a picture goes where its top is highest.
  struct Span {
    int x = 0, width = 0, y = 0;
  };
  // kBandRows rows of a page: unpacked, packed, or never written (both empty).
  struct Band {
    std::vector<uint32_t> pixels;
    std::vector<uint32_t> packed;
    uint64_t lastWrite = 0;  // when it was last unpacked or written, for choosing what to pack
  };
  struct Page {
    int width = 0, height = 0;
    std::vector<Band> bands;
    uint32_t version = 0;
    std::vector<Span> skyline;  // empty for a dedicated page
    uint32_t historyStart = 0;  // version before the first entry of edits
    std::vector<Area> edits;    // edits[i] made version historyStart + i + 1
    uint32_t generation = 0;
    bool released = false;  // nothing on it since it was released
    bool dedicated = false;  // one large picture's own page
  };
  static uint32_t NextSerial();
  // The height a shared page starts with (again, once released).
  int StartRows() const;
  // Makes the shared page at least rows high; its pictures keep their places.
  void Grow(Page& p, int rows);
  Page& AddPage(int w, int h, bool dedicated);
  // Where a w x h picture would sit on the page: the index of the span its left edge meets, or -1.
  static int BestSpan(const Page& p, int w, int h, int pageHeight, int* y);
  static void Place(Page& p, int span, int w, int y);
  // The band's pixels for writing; packs the least recently written band when too many are open.
  std::vector<uint32_t>& OpenBand(Page& p, int band);
  void PackOldestBand();
  void Pack(Band& b);
  static int BandRows(const Page& p, int band);

  int width_;
  int height_;
  int largeSide_;
  uint32_t serial_;
  std::vector<Page> pages_;
  uint64_t writeClock_ = 0;
  int openBands_ = 0;
};

}  // namespace mg
