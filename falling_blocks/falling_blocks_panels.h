#pragma once
// The falling-blocks screen on one canvas: the play panel with its scores and touch controls,
// the speed-up tooltip, the pause (setting) and game-over panels, and the hint box. Objects
// carry the names of the fields that hold them ("scoreInfopanel", "panels[0]", "panels[1]").
namespace mg {

class Canvas;
class ELuoSiBlockController;
class ELuoSiBlockView;

// Builds the canvas and fills the view's and the controller's panel fields; returns the canvas.
Canvas* BuildFallingBlocksUi(ELuoSiBlockView* view, ELuoSiBlockController* controller);

}  // namespace mg
