#pragma once
// The box-pushing templates: the units, the floor, the target effect and the level stage.
#include <string>

namespace mg::pushbox {

namespace paths {
inline const std::string kRole = "PushBox/Role";
inline const std::string kBlock = "PushBox/Block";
inline const std::string kBox = "PushBox/Box";
inline const std::string kTarget = "PushBox/Target";
inline const std::string kFloor = "PushBox/Floor";
inline const std::string kBangEffect = "PushBox/BangEffect";
inline const std::string kStage = "PushBox/PushBoxGame";
inline const std::string kStepSound = "Audios/pushbox_step";
inline const std::string kPushSound = "Audios/pushbox_push";
inline const std::string kWinSound = "Audios/pushbox_win";
}  // namespace paths

// Registers the templates and the sound clips with the running engine.
void RegisterPushBoxTemplates();

}  // namespace mg::pushbox
