#pragma once
// Base of the falling-blocks panels. `stack`: the panel stays on the panel stack, hidden,
// while another panel is shown over it; otherwise it is taken off.
#include <vector>

#include "runtime/component.h"

namespace mg {

class ELuoSiBlockBasePanel : public Component {
 public:
  int panelType = 0;
  bool stack = false;

  virtual ELuoSiBlockBasePanel* Show() = 0;
  // A score record: HighScore, Score, Row, Level.
  virtual void UpdatePanelInfo(const std::vector<int>& /*record*/) {}
  virtual void Init() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
};

}  // namespace mg
