#include "runtime/render/atlas_pages.h"

#include <algorithm>

namespace mg {

uint32_t AtlasPages::NextSerial() {
  static uint32_t next = 1;
  return next++;
}

AtlasPages::Slot AtlasPages::Allocate(int w, int h) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  if (w > largeSide_ || h > largeSide_) {
    Page p;
    p.image = Image(w, h, 0);
    p.dedicated = true;
    pages_.push_back(std::move(p));
    return {count() - 1, 0, 0};
  }
  for (int i = 0; i < count(); ++i) {
    Page& p = pages_[i];
    if (p.dedicated) continue;
    if (p.shelfX + w > pageSize_) {
      p.shelfY += p.shelfHeight;
      p.shelfX = 0;
      p.shelfHeight = 0;
    }
    if (p.shelfY + h > pageSize_) continue;
    Slot s{i, p.shelfX, p.shelfY};
    p.shelfX += w;
    p.shelfHeight = std::max(p.shelfHeight, h);
    return s;
  }
  Page p;
  p.image = Image(pageSize_, pageSize_, 0);
  pages_.push_back(std::move(p));
  return Allocate(w, h);
}

Image& AtlasPages::Edit(int page, int x, int y, int w, int h) {
  Page& p = pages_[page];
  // Keep a bounded history; a consumer further behind uploads the whole page.
  if (p.edits.size() >= 4096) {
    p.historyStart += static_cast<uint32_t>(p.edits.size());
    p.edits.clear();
  }
  p.edits.push_back({x, y, x + w, y + h});
  ++p.version;
  return p.image;
}

AtlasPages::Area AtlasPages::ChangedSince(int page, uint32_t since) const {
  const Page& p = pages_[page];
  if (since >= p.version) return {};
  if (since < p.historyStart) return {0, 0, p.image.width, p.image.height};
  Area a{p.image.width, p.image.height, 0, 0};
  for (size_t i = since - p.historyStart; i < p.edits.size(); ++i) {
    const Area& e = p.edits[i];
    a.x0 = std::min(a.x0, std::max(e.x0, 0));
    a.y0 = std::min(a.y0, std::max(e.y0, 0));
    a.x1 = std::max(a.x1, std::min(e.x1, p.image.width));
    a.y1 = std::max(a.y1, std::min(e.y1, p.image.height));
  }
  return a;
}

}  // namespace mg
