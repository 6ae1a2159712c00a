#pragma once
// On a CPU OpenGL driver a linearly filtered sample reads and blends four texels, a nearest
// one reads one. A quad that shows its texels one for one, placed on whole pixels, reads the
// same colours either way (every pixel centre falls on a texel centre), so the window samples
// such quads with nearest filtering and keeps linear filtering for scaled or rotated ones.
// Text and panels on a canvas of half scale often sit half a pixel off the grid; the window
// moves such quads to the nearest whole pixel, where the screenshot's rectangle copies put them.
#include <vector>

#include "runtime/render/draw_list.h"

namespace mg {

// Quad q (corners in DrawList order) on a texture of that size covers as many pixels as it
// shows whole texels, on each axis (mirroring allowed): moved to whole pixels, it puts one
// texel on each pixel.
bool MapsTexelsToPixels(const DrawVertex* q, int textureWidth, int textureHeight);

// A run of consecutive triangles of one sampling: indices [firstIndex, firstIndex + indexCount).
struct SamplingRun {
  int firstIndex = 0;
  int indexCount = 0;
  bool nearest = false;
};

// Indices [from, to) of the list as runs of alternating sampling, in order. Quads that map
// texels to pixels but cover fewer than kNearestRunMinArea pixels in a row stay with the
// linear run around them: switching the filter costs a flush of the queued draws, which a
// few glyphs do not save.
std::vector<SamplingRun> FindSamplingRuns(const DrawList& list, int from, int to, int textureWidth,
                                          int textureHeight);

constexpr float kNearestRunMinArea = 128 * 128;

}  // namespace mg
