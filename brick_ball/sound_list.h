#pragma once
// The game's sound names. The clip of a name is the audio resource "Sounds/" + name; the
// synthesiser makes each on first use. The destruction sounds climb with the combo tier, and
// the random digit of their names picks one of three close variants.
#include <string>
#include <vector>

namespace mg::brickball::SoundList {

inline const std::string sound_common_btn_in = "sound_common_btn_in";
inline const std::string sound_common_btn_close = "sound_common_btn_close";
inline const std::string sound_common_sfx_coin = "sound_common_sfx_coin";
inline const std::string sound_common_sfx_gem = "sound_common_sfx_gem";
inline const std::string sound_common_sfx_error = "sound_common_sfx_error";
inline const std::string sound_common_sfx_get_skinmp3 = "sound_common_sfx_get_skinmp3";
inline const std::string sound_play_sfx_in = "sound_play_sfx_in";
inline const std::string sound_play_sfx_addball = "sound_play_sfx_addball";
inline const std::string sound_play_sfx_block_down = "sound_play_sfx_block_down";
inline const std::string sound_play_sfx_ball_comback = "sound_play_sfx_ball_comback";
inline const std::string sound_play_sfx_lucky = "sound_play_sfx_lucky";
inline const std::string sound_play_sfx_allclearbonus0 = "sound_play_sfx_allclearbonus0";
inline const std::string sound_play_sfx_allclearbonus1 = "sound_play_sfx_allclearbonus1";
inline const std::string sound_play_sfx_allclearbonus2 = "sound_play_sfx_allclearbonus2";
inline const std::string sound_play_common_sfx_ballcollect = "sound_play_common_sfx_ballcollect";
inline const std::string sound_play_sfx_revival = "sound_play_sfx_revival";
inline const std::string sound_home_btn_start = "sound_home_btn_start";
inline const std::string sound_skin_btn_equip = "sound_skin_btn_equip";
inline const std::string sound_continue_sfx_default = "sound_continue_sfx_default";
inline const std::string sound_gameover_sfx_newhighscore = "sound_gameover_sfx_newhighscore";
inline const std::string sound_gameover_sfx_default = "sound_gameover_sfx_default";
inline const std::string sound_result_sfx_score = "sound_result_sfx_score";
inline const std::string sound_result_sfx_levelup = "sound_result_sfx_levelup";
inline const std::string sound_rocket_sfx_cool = "sound_rocket_sfx_cool";
inline const std::string sound_rocket_sfx_ready = "sound_rocket_sfx_ready";
inline const std::string sound_rocket_sfx_launch = "sound_rocket_sfx_launch";

// Names with a random variant, drawn on every request.
std::string sound_play_sfx_block1_destory();
std::string sound_play_sfx_block2_destory();
std::string sound_play_sfx_block3_destory();
std::string sound_play_sfx_block4_destory();
std::string sound_play_sfx_block5_destory();
std::string sound_play_sfx_block6_dsstory();
std::string sound_gameover_sfx_cameraflash();

// Every clip name, variants included.
std::vector<std::string> AllClipNames();
// Registers "Sounds/" + each name with the synthesiser (again is harmless).
void Register();

}  // namespace mg::brickball::SoundList
