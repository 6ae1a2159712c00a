#include "lobby/rewards/install_rewards.h"

#include "lobby/rewards/redeem_code_table.h"
#include "runtime/engine.h"

namespace mg {

void InstallLobbyRewards(Engine& /*engine*/) { RedeemCodeTable::Reload(); }

}  // namespace mg
