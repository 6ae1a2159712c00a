#pragma once
// Shows and closes the falling-blocks panels through the one panel stack that every panel
// manager shares; the stack is made on first use and outlives the scene.
#include "falling_blocks/eluosi_block_singleton.h"
#include "falling_blocks/eluosi_block_ui_compositor.h"

namespace mg {

class ELuoSiBlockUIManager : public ELuoSiBlockSingleton<ELuoSiBlockUIManager> {
 public:
  static constexpr const char* kTypeName = "ELuoSiBlockUIManager";

  ELuoSiBlockUIManager() : mStackCompositor(sPanelStack()) {}

  ELuoSiBlockBasePanel* ShowOne(ELuoSiBlockBasePanel* panel) { return mStackCompositor.PushPanel(panel); }
  // Closes the top panel, whichever it is.
  void SetClose(ELuoSiBlockBasePanel* /*panel*/) { mStackCompositor.PopPanel(); }

  static ELuoSiBlockPanelStack& sPanelStack() {
    static ELuoSiBlockPanelStack stack;
    return stack;
  }

 private:
  ELuoSiBlockUICompositor mStackCompositor;
};

}  // namespace mg
