#pragma once
// The box-pushing save file "MOLTAPushBox.txt" in the data folder: the level to resume and the
// step count of every finished level, as one compact JSON object. Every write replaces the
// whole file atomically, keeping the previous copy as .bak.
//
// A file that is not a JSON object is logged and kept aside as .corrupt; the .bak copy is used
// when it reads, otherwise the game starts as from an absent file (a new save at level 1,
// written at once). In a readable file, a field or a finished-level entry that cannot be used is
// logged and left out on its own; every other stored pass is kept. An empty file is an absent
// one, unless a good .bak copy stands behind it.
#include <memory>
#include <string>

#include "box_pushing/game_save_vo.h"
#include "runtime/durable_file.h"

namespace mg::pushbox {

class SaveModel {
 public:
  static constexpr const char* kFileName = "MOLTAPushBox.txt";

  // Opens or creates the save file in the data folder.
  SaveModel();
  // The same with an explicit file (tools and tests).
  explicit SaveModel(std::string filePath);

  GameSaveVO gameSaveVo;
  std::string saveFilePath;

  // Reading a stored level of 98 or more resets it to 1 in memory only; writing stores and saves.
  int LastLevel();
  void SetLastLevel(int value);
  int UnlockLevel() const { return gameSaveVo.unlockLevel; }
  void SetUnlockLevel(int value);
  int CompletedLevelCount() const { return static_cast<int>(gameSaveVo.completeList.size()); }
  bool IsLevelComplete(int level) const { return GetLevelStepCount(level) != -1; }
  // -1 for a level never finished.
  int GetLevelStepCount(int level) const;
  // Replaces the stored count (larger or smaller) or appends a new entry, then saves.
  void UpdateLevelStepCount(int level, int stepCount);

  // The file's text when a usable copy exists, otherwise "".
  std::string ReadFile();
  // False when the file could not be written: logged once, and retried with a back-off until
  // a write succeeds (see durable_file.h).
  bool Save();
  std::string GetSaveFile();

  static bool IsValidSaveText(const std::string& text);

 private:
  void Open();
  std::string BackupBehindEmptyFile();

  std::unique_ptr<DurableFile> durable_;
};

}  // namespace mg::pushbox
