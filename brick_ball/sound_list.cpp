/*
 * Ties the game's sound names to synthesised clips. Register walks the fixed table and the
 * numbered families and gives each path a maker, while the functions with a random digit hand out
 * one name of a family per call. The families' sizes are written out in the drawing functions, in
 * AllClipNames and in Register, so the three must change together.
 */
#include "brick_ball/sound_list.h"

#include "brick_ball/brick_ball_data.h"
#include "runtime/audio/audio_clips.h"
#include "runtime/engine.h"
#include "runtime/synth/sfx.h"

namespace mg::brickball::SoundList {
namespace {

std::string Tier(int tier) { return "sound_play_sfx_block" + std::to_string(tier) + "_destory"; }
// The count has to match the loops below, 3 for a tier and 5 for the camera flash, or a drawn name
// could have no clip registered.
std::string WithDigit(const std::string& name, int count) { return name + std::to_string(Random::Range(0, count)); }

// One table row. It keeps the address of the header's string, which needs no constructed string,
// so the table does not depend on start-up order; the text is read only when a function walks the
// table.
struct Fixed {
  const std::string* name;
  Sfx kind;
  int variant;
};

}  // namespace

std::string sound_play_sfx_block1_destory() { return WithDigit(Tier(1), 3); }
std::string sound_play_sfx_block2_destory() { return WithDigit(Tier(2), 3); }
std::string sound_play_sfx_block3_destory() { return WithDigit(Tier(3), 3); }
std::string sound_play_sfx_block4_destory() { return WithDigit(Tier(4), 3); }
std::string sound_play_sfx_block5_destory() { return WithDigit(Tier(5), 3); }
// The tiers end at 5, so this draws from the same three clips as block5.
std::string sound_play_sfx_block6_dsstory() { return WithDigit(Tier(5), 3); }
std::string sound_gameover_sfx_cameraflash() { return WithDigit("sound_gameover_sfx_cameraflash", 5); }

namespace {

const Fixed kFixed[] = {
    {&sound_common_btn_in, Sfx::ButtonClick, 0},
    {&sound_common_btn_close, Sfx::ButtonClick, 1},
    {&sound_common_sfx_coin, Sfx::Coin, 0},
    {&sound_common_sfx_gem, Sfx::Sparkle, 0},
    {&sound_common_sfx_error, Sfx::Error, 0},
    {&sound_common_sfx_get_skinmp3, Sfx::WinFanfare, 1},
    {&sound_play_sfx_in, Sfx::Whoosh, 0},
    {&sound_play_sfx_addball, Sfx::Spawn, 0},
    {&sound_play_sfx_block_down, Sfx::Drop, 0},
    {&sound_play_sfx_ball_comback, Sfx::MoveTick, 0},
    {&sound_play_sfx_lucky, Sfx::WinFanfare, 0},
    {&sound_play_sfx_allclearbonus0, Sfx::PowerUp, 0},
    {&sound_play_sfx_allclearbonus1, Sfx::PowerUp, 1},
    {&sound_play_sfx_allclearbonus2, Sfx::PowerUp, 2},
    {&sound_play_common_sfx_ballcollect, Sfx::Whoosh, 1},
    {&sound_play_sfx_revival, Sfx::PowerUp, 3},
    {&sound_home_btn_start, Sfx::ButtonClick, 2},
    {&sound_skin_btn_equip, Sfx::Sparkle, 1},
    {&sound_continue_sfx_default, Sfx::Lose, 1},
    {&sound_gameover_sfx_newhighscore, Sfx::WinFanfare, 2},
    {&sound_gameover_sfx_default, Sfx::Lose, 0},
    {&sound_result_sfx_score, Sfx::ScoreTick, 0},
    {&sound_result_sfx_levelup, Sfx::PowerUp, 4},
    {&sound_rocket_sfx_cool, Sfx::MoveTick, 1},
    {&sound_rocket_sfx_ready, Sfx::PowerUp, 5},
    {&sound_rocket_sfx_launch, Sfx::Bomb, 0},
};

// A path that already exists is left alone, which lets Register run again. The maker may run long
// after this call returns, so it captures kind and variant by value.
void RegisterOne(const std::string& name, Sfx kind, int variant) {
  std::string path = std::string(Data::path_sound) + name;
  if (AudioClips::Exists(path)) return;
  AudioClips::Register(path, [kind, variant] { return MakeSfx(kind, variant); });
}

}  // namespace

// Gives 47 names: 26 from the table, 15 for the tiers, 5 camera flashes and the ball contact.
std::vector<std::string> AllClipNames() {
  std::vector<std::string> names;
  for (const Fixed& f : kFixed) names.push_back(*f.name);
  for (int tier = 1; tier <= 5; ++tier)
    for (int r = 0; r < 3; ++r) names.push_back(Tier(tier) + std::to_string(r));
  for (int r = 0; r < 5; ++r) names.push_back("sound_gameover_sfx_cameraflash" + std::to_string(r));
  names.push_back("ball_hit");
  return names;
}

// The combo variants run from 1 to 15 without gaps: tier 1 with digit 0 gives 1, tier 4 with digit
// 2 gives 12.
void Register() {
  for (const Fixed& f : kFixed) RegisterOne(*f.name, f.kind, f.variant);
  // Each tier is three combo steps higher than the one before; the digit nudges within it,
  // so a run of kills is heard climbing.
  for (int tier = 1; tier <= 5; ++tier)
    for (int r = 0; r < 3; ++r) RegisterOne(Tier(tier) + std::to_string(r), Sfx::Combo, (tier - 1) * 3 + r + 1);
  for (int r = 0; r < 5; ++r) RegisterOne("sound_gameover_sfx_cameraflash" + std::to_string(r), Sfx::Shutter, r);
  // The ball-contact clip of the turn controller.
  RegisterOne("ball_hit", Sfx::BallHit, 0);
}

}  // namespace mg::brickball::SoundList
