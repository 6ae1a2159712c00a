#pragma once
namespace mg {
class Engine;
// The kit's popup templates: "Popups/AlertPopup", "Popups/SettingsPopup", "Popups/BuyLivesPopup",
// "Popups/StartGamePopup", "Popups/ConfirmPopup", "Popups/PauseCard".
void RegisterKitPopups(Engine& engine);
}  // namespace mg
