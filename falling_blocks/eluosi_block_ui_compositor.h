#pragma once
// Applies the panel stack to panels: showing one hides the panel below it (taking it off the
// stack unless it asks to stay), closing the top one shows the one below again.
#include "falling_blocks/eluosi_block_base_panel.h"
#include "falling_blocks/eluosi_block_my_stack.h"
#include "runtime/object.h"

namespace mg {

using ELuoSiBlockPanelStack = ELuoSiBlockMyStack<Ref<ELuoSiBlockBasePanel>>;

class ELuoSiBlockUICompositor {
 public:
  explicit ELuoSiBlockUICompositor(ELuoSiBlockPanelStack& stack) : mPanelStack(stack) {}

  ELuoSiBlockBasePanel* PushPanel(ELuoSiBlockBasePanel* panel);
  void PopPanel();
  void ClearAllPanel();

 private:
  // The stack outlives scenes: panels of a scene that is gone are dropped before use.
  void DropDeadPanels();

  ELuoSiBlockPanelStack& mPanelStack;
};

}  // namespace mg
