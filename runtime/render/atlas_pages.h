#pragma once
// CPU-side texture pages filled shelf by shelf. Both the sprite atlas and the glyph cache keep
// their pixels here; renderers upload a page when its version changes.
#include <cstdint>
#include <vector>

#include "runtime/art/image.h"

namespace mg {

class AtlasPages {
 public:
  AtlasPages(int pageSize, int largeSide) : pageSize_(pageSize), largeSide_(largeSide), serial_(NextSerial()) {}
  // Distinguishes page sets: a renderer's uploads of another set (one that was replaced) are stale.
  uint32_t serial() const { return serial_; }

  struct Slot {
    int page = 0;
    int x = 0, y = 0;
  };
  // Room for w x h pixels; a picture larger than largeSide on either side gets a page of its
  // own of exactly its size.
  Slot Allocate(int w, int h);
  // The page's pixels for writing the given rectangle; every edit bumps the page's version.
  Image& Edit(int page, int x, int y, int w, int h);

  struct Area {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive; empty when x0 >= x1
    bool IsEmpty() const { return x0 >= x1 || y0 >= y1; }
  };
  // Union of the edits made after version `since` (the whole page when that history is gone).
  Area ChangedSince(int page, uint32_t since) const;

  int count() const { return static_cast<int>(pages_.size()); }
  const Image& page(int i) const { return pages_[i].image; }
  uint32_t version(int i) const { return pages_[i].version; }
  int pageSize() const { return pageSize_; }

 private:
  struct Page {
    Image image;
    uint32_t version = 1;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    bool dedicated = false;
    uint32_t historyStart = 1;  // version before the first entry of edits
    std::vector<Area> edits;    // edits[i] made version historyStart + i + 1
  };
  static uint32_t NextSerial();
  int pageSize_;
  int largeSide_;
  uint32_t serial_;
  std::vector<Page> pages_;
};

}  // namespace mg
