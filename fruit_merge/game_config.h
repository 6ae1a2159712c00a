#pragma once
// The fruit-merge game's kinds, constants, resource paths, scene object paths and the manager
// interface every part of the game implements.
#include <cstdint>
#include <string>
#include <vector>

namespace mg {
class Component;
class Transform;
}  // namespace mg

namespace mg::PEVRA_BigWatermelon {

// The value is also the template index and the rank in the merge chain.
enum class FruitSeriesType : int32_t {
  Mangosteen = 0,
  Apple = 1,
  Orange = 2,
  Lemon = 3,
  Kiwi = 4,
  Tomato = 5,
  Peach = 6,
  Pineapple = 7,
  Coco = 8,
  Watermelon = 9,
  BigWatermelon = 10,
  SUM_COUNT = 11,
};
constexpr int kFruitKindCount = static_cast<int>(FruitSeriesType::SUM_COUNT);

const char* FruitSeriesName(FruitSeriesType type);

// A colour of 8-bit channels, as the merge effect is given it.
struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const Color32&) const = default;
};
// Each channel clamped to 0..1, times 255, rounded to nearest with ties to even.
Color32 ToColor32(float r, float g, float b, float a);

struct GameConfig {
  static constexpr float FRUIT_SCALE = 0.8f;
  static constexpr float FRUIT_SPAWN_INTERVAL_TIME = 0.5f;
  static constexpr float JUDGE_GAME_OVER_TIME_LENGHT = 3.0f;
  static constexpr float JUDGE_GAME_OVER_WARNING_TIME_LENGHT = 0.5f;
  static constexpr float GAME_OVER_WARNING_LINE_DISTANCE = 1.5f;
  static constexpr float EFFECT_ANIMATION_SPEED = 5.0f;
  static constexpr int COMPOUND_FRUIT_BASE_SCORE = 10;
};

struct ResPathDefine {
  static constexpr const char* FRUITS_PREFAB_BASE_PATH = "Prefabs/Fruits/";
  static constexpr const char* EFFECT_PREFAB_PATH = "Prefabs/Effect";
  static constexpr const char* AUDIO_BOMB_PATH = "Audios/bomb";
  static constexpr const char* AUDIO_SPAWN_PATH = "Audios/spawn";
  // A fruit let go, the game ending, and the game ending on a new best score.
  static constexpr const char* AUDIO_DROP_PATH = "Audios/drop";
  static constexpr const char* AUDIO_GAME_OVER_PATH = "Audios/gameover";
  static constexpr const char* AUDIO_RECORD_PATH = "Audios/record";
};

struct GameObjectPathInSceneDefine {
  static constexpr const char* WORLD_PATH = "World";
  static constexpr const char* UI_PATH = "UI";
  static constexpr const char* SPAWN_FRUIT_POS_TRANS_PATH = "SpawnFruitPos";
  static constexpr const char* WARNING_LINE_PATH = "Warningline";
  static constexpr const char* BORDERLINE_LEFT_PATH = "BorderLine_Left";
  static constexpr const char* BORDERLINE_RIGHT_PATH = "BorderLine_Right";
  static constexpr const char* AIM_LINE_PATH = "AimLine";
  static constexpr const char* Main_Camera_TRANS_PATH = "Main Camera";
  static constexpr const char* AUDIO_SOURCE_PATH = "AudioSource";
  static constexpr const char* UI_SCORE_TEXT_PATH = "Canvas/UIGamePanel/ScoreImage/ScoreText";
  static constexpr const char* UI_GAME_OVER_IMAGE_PATH = "GameOverCanvas/GameOverPopup";
  static constexpr const char* UI_GameOverSCORE_TEXT_PATH = "GameOverCanvas/GameOverPopup/InfoBox/TextScore";
  static constexpr const char* UI_GameOverMaxSCORE_TEXT_PATH = "GameOverCanvas/GameOverPopup/InfoBox/TextMaxScore";
  static constexpr const char* UI_RESTART_GAME_BUTTON_PATH = "GameOverCanvas/GameOverPopup/RepeatButton/Button";
};

// The parts of the game the frame creates and steps. `manager` holds what a part needs, in the
// order each part documents; entries are components or other managers.
class IManager {
 public:
  virtual ~IManager() = default;
  struct Needed {
    Component* component = nullptr;
    IManager* manager = nullptr;
  };
  virtual void Init(Transform* worldTrans, Transform* uiTrans, const std::vector<Needed>& manager) = 0;
  virtual void Update() {}
  virtual void Destroy() = 0;
};

}  // namespace mg::PEVRA_BigWatermelon
