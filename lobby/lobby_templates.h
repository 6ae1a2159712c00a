#pragma once
namespace mg {
class Engine;
// The kit's popup templates: "Popups/AlertPopup", "Popups/ConfirmPopup", "Popups/SettingsPopup",
// "Popups/BuyLivesPopup", "Popups/StartGamePopup".
void RegisterKitPopups(Engine& engine);
}  // namespace mg
