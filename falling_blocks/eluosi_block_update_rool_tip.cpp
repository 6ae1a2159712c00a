/*
 * Counts frame time while the tip shows, then clears the count for the next showing and
 * deactivates the object.
 */
#include "falling_blocks/eluosi_block_update_rool_tip.h"

#include "runtime/engine.h"
#include "runtime/game_object.h"

namespace mg {

void ELuoSiBlockUpdateRoolTip::Update() {
  if (!mIsShow) return;
  mTimer += Time::deltaTime();
  if (mTimer <= kShowTime) return;
  mTimer = 0;
  mIsShow = false;
  gameObject()->SetActive(false);
}

}  // namespace mg
