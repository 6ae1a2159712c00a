#pragma once
// The question a game asks before it leaves a run for the lobby, on the kit's ConfirmPopup:
// one line saying what becomes of the run, "返回大厅" to go and "继续游戏" to stay.
#include <functional>
#include <string>

namespace mg {

class BaseScene;

// What the line says for a game that keeps its run across a visit, and for one that does not.
inline constexpr const char* kRunKeptText = "进度会保存，下次继续";
inline constexpr const char* kRunLostText = "本局进度将不会保存";

// Opens the question over the current scene; leave runs when the player picks "返回大厅", stay
// when the player stays (also by the close button). The answer may come after the game's
// objects are gone: neither should hold on to any of them.
void AskBeforeLeaving(const std::string& text, std::function<void()> leave, std::function<void()> stay = nullptr);
// The same question in a scene's own popup stack, for a game whose clock and board stand still
// while that scene has a popup open.
void AskBeforeLeaving(BaseScene& host, const std::string& text, std::function<void()> leave,
                      std::function<void()> stay = nullptr);

}  // namespace mg
