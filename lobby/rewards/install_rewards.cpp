/*
 * Fills the shared redeem table and registers one builder per popup name. The table is read
 * through the current engine, not the parameter, so without a current engine the built-in table
 * applies.
 */
#include "lobby/rewards/install_rewards.h"

#include "lobby/rewards/redeem_code_table.h"
#include "lobby/rewards/reward_templates.h"
#include "runtime/engine.h"

namespace mg {

void InstallLobbyRewards(Engine& engine) {
  RedeemCodeTable::Reload();
  engine.RegisterTemplate(RewardTemplates::kSignPanel, RewardTemplates::BuildSignPanel);
  engine.RegisterTemplate(RewardTemplates::kRedeem, RewardTemplates::BuildRedeem);
  engine.RegisterTemplate(RewardTemplates::kReview, RewardTemplates::BuildReview);
  engine.RegisterTemplate(RewardTemplates::kRecommendations, RewardTemplates::BuildRecommendations);
  engine.RegisterTemplate(RewardTemplates::kWelfare, RewardTemplates::BuildWelfare);
}

}  // namespace mg
