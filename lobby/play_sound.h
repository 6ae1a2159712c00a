#pragma once
// One-shot sound effects of the collection, by name, honouring the "sound_enabled" switch.
#include <string>

namespace mg::PlaySound {

// Plays the named effect once when "sound_enabled" is 1; an unknown name is logged as
// "不包含当前音效" followed by the name.
void Play(const std::string& soundName);

}  // namespace mg::PlaySound
