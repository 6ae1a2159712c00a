#pragma once
// On a CPU OpenGL driver a textured pixel costs several times an untextured one: every sample
// filters four texels. A quad that samples only a plain colour or an even vertical gradient
// (a backdrop, a solid panel) looks the same drawn untextured, its corners given the colours
// it would have read, so the window draws large ones that way.
#include "runtime/render/draw_list.h"

namespace mg {

class SpriteLibrary;

// Below this many target pixels the extra draw call costs more than the texturing it saves.
constexpr float kFlatQuadMinArea = 128 * 128;

// The four corners of quad q (on page) coloured by the ramp they sample, for drawing without
// a texture; false when q samples anything else, has corners of different colours, or is
// smaller than kFlatQuadMinArea.
bool AsFlatQuad(const DrawVertex* q, TexturePage page, const SpriteLibrary& sprites, DrawVertex out[4]);

}  // namespace mg
