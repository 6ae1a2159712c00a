#pragma once
// The box-pushing game's run-wide configuration: the save, the camera and its visible size,
// the level being played, how the player steers, and the undo records of the level.
#include <memory>
#include <vector>

#include "box_pushing/record_vo.h"
#include "box_pushing/save_model.h"
#include "runtime/math.h"
#include "runtime/object.h"

namespace mg {
class Camera;
}

namespace mg::pushbox {

class DataConfig {
 public:
  static DataConfig& ins();

  std::unique_ptr<SaveModel> save;  // made by the stage host when it starts
  Ref<Camera> mainCamera;
  Vec2 cameraSize{0, 0};  // visible world width and height
  int selectedLevel = 1;
  int controlMode = 0;    // 0 not yet known, 1 pointer, 2 keys
  std::vector<RecordVO> recordStack;  // back() is the newest record

  // Back to the state of a fresh run (a new engine in tests).
  void Reset() { *this = DataConfig(); }

 private:
  DataConfig() = default;
};

}  // namespace mg::pushbox
