#pragma once
// Showing or hiding one row of a card (an offer the host cannot serve) without leaving a gap:
// the card loses the row's pitch, the rows above move down and the rows below move up by half
// of it each, so the rest keeps its spacing and stays centred. Rows are the card's children
// placed from its centre; children hung from an edge (a title band, a close button) follow
// that edge by themselves.
namespace mg {

class GameObject;

namespace ui {

// The card is the row's parent; `pitch` is the row's height with the space under it. Nothing
// changes when the row is already shown or hidden, so a card may be set each time it opens.
void SetRowShown(GameObject* row, bool shown, float pitch);

}  // namespace ui
}  // namespace mg
