#pragma once
// The reward popups' templates, registered under their resource paths by InstallLobbyRewards.
namespace mg {

class GameObject;
class Transform;

namespace RewardTemplates {

inline constexpr const char* kSignPanel = "Popups/UISignPanel";
inline constexpr const char* kRedeem = "Popups/UIWxDuiHuanMa";
inline constexpr const char* kReview = "Popups/UIWxPingJia";
inline constexpr const char* kRecommendations = "Popups/UIMiniGameTuiJian";
inline constexpr const char* kWelfare = "Popups/UIDYXianDingFuLi";

GameObject* BuildSignPanel(Transform* parent);
GameObject* BuildRedeem(Transform* parent);
GameObject* BuildReview(Transform* parent);
GameObject* BuildRecommendations(Transform* parent);
GameObject* BuildWelfare(Transform* parent);

}  // namespace RewardTemplates
}  // namespace mg
