#pragma once
// The falling-blocks sounds: each kind goes to a fixed audio source on this object, so a new
// sound of a kind cuts the last one of that kind but never the others.
#include <memory>
#include <vector>

#include "falling_blocks/eluosi_block_singleton.h"
#include "runtime/object.h"

namespace mg {

class AudioClip;
class AudioSource;

class ELuoSiBlockAudioManager : public ELuoSiBlockSingleton<ELuoSiBlockAudioManager> {
 public:
  static constexpr const char* kTypeName = "ELuoSiBlockAudioManager";

  std::shared_ptr<AudioClip> cursor;
  std::shared_ptr<AudioClip> drop;
  std::shared_ptr<AudioClip> control;
  std::shared_ptr<AudioClip> lineClear;
  // A turn sounds apart from a step, and the game's end has its own sting; without these
  // clips the control and line-clear sounds stand in.
  std::shared_ptr<AudioClip> rotate;
  std::shared_ptr<AudioClip> gameOver;
  std::shared_ptr<AudioClip> hold;  // a shape put aside
  std::vector<Ref<AudioSource>> mAudioSources;  // this object's sources in component order
  bool mIsSoundMute = false;

  void Awake() override;
  void Start() override;

  void PlayDrop() { PlayAudio(drop, 0); }
  void PlayCursor() { PlayAudio(cursor, 1); }
  void PlayControl() { PlayAudio(control, 1); }
  void PlayRotate() { PlayAudio(rotate ? rotate : control, 1); }
  void PlayLineClear() { PlayAudio(lineClear, 2); }
  void PlayGameOver() { PlayAudio(gameOver ? gameOver : lineClear, 2); }
  void PlayHold() { PlayAudio(hold ? hold : control, 1); }

  void PlayAudio(const std::shared_ptr<AudioClip>& clip, int sourceIndex);
  void SetSoundMute(bool mute);
};

}  // namespace mg
