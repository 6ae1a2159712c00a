#pragma once
// On a CPU OpenGL driver a textured pixel costs several times an untextured one: every sample
// filters four texels. A quad that samples only a plain colour or an even vertical gradient
// (a backdrop, the middle of a panel, a plain rectangle) looks the same drawn untextured, its
// corners given the colours it would have read, so the window draws such quads that way when
// enough of them come in a row to be worth a draw call of their own.
#include <vector>

#include "runtime/render/draw_list.h"

namespace mg {

class SpriteLibrary;

// Below this many target pixels a run's draw call costs more than the texturing it saves.
constexpr float kFlatRunMinArea = 128 * 128;

// The four corners of quad q (on page) coloured by the ramp they sample, for drawing without
// a texture; false when q samples anything else or has corners of different colours.
bool AsFlatQuad(const DrawVertex* q, TexturePage page, const SpriteLibrary& sprites, DrawVertex out[4]);

// Consecutive quads of a batch that draw untextured: indices [firstIndex, firstIndex +
// indexCount) of the list, their corners at [firstVertex, firstVertex + 4 * quads) of the
// vertices FindFlatRuns fills.
struct FlatRun {
  int firstIndex = 0;
  int indexCount = 0;
  int firstVertex = 0;
  bool opaque = false;  // every corner at full alpha: no blending needed
};

// The runs of batch b (from index `from` on) whose quads are all flat and together cover at
// least kFlatRunMinArea pixels, in order; their corners go to `vertices` (cleared first).
std::vector<FlatRun> FindFlatRuns(const DrawList& list, const DrawList::Batch& b, int from, const SpriteLibrary& sprites,
                                  std::vector<DrawVertex>& vertices);

}  // namespace mg
