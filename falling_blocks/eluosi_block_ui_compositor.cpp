/*
 * Keeps what is visible in step with the panel stack: the top panel is shown, and a change of top
 * hides one panel and shows another. Each operation first drops panels that no longer exist, so
 * that Peek and Pop meet live ones.
 */
#include "falling_blocks/eluosi_block_ui_compositor.h"

#include <vector>

namespace mg {

void ELuoSiBlockUICompositor::DropDeadPanels() {
  std::vector<Ref<ELuoSiBlockBasePanel>> dead;
  for (const Ref<ELuoSiBlockBasePanel>& panel : mPanelStack)
    if (!panel) dead.push_back(panel);
  for (const Ref<ELuoSiBlockBasePanel>& panel : dead) mPanelStack.Remove(panel);
}

ELuoSiBlockBasePanel* ELuoSiBlockUICompositor::PushPanel(ELuoSiBlockBasePanel* panel) {
  if (!panel) return nullptr;
  DropDeadPanels();
  Ref<ELuoSiBlockBasePanel> ref(panel);
  if (mPanelStack.Peek() == ref) return panel;
  mPanelStack.Remove(ref);
  if (ELuoSiBlockBasePanel* top = mPanelStack.Peek().Get()) {
    // A panel without `stack` is forgotten here, so a later PopPanel shows the one beneath it
    // instead.
    if (!top->stack) mPanelStack.Pop();
    top->Hide();
  }
  panel->Show();
  mPanelStack.Push(ref);
  return panel;
}

void ELuoSiBlockUICompositor::PopPanel() {
  DropDeadPanels();
  if (ELuoSiBlockBasePanel* top = mPanelStack.Pop().Get()) top->Hide();
  if (ELuoSiBlockBasePanel* below = mPanelStack.Peek().Get()) below->Show();
}

void ELuoSiBlockUICompositor::ClearAllPanel() {
  DropDeadPanels();
  if (ELuoSiBlockBasePanel* top = mPanelStack.Peek().Get()) top->Hide();
  mPanelStack.Clear();
}

}  // namespace mg
