#include "box_pushing/save_model.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

#include "box_pushing/define.h"
#include "runtime/durable_file.h"
#include "runtime/engine.h"
#include "runtime/file_io.h"
#include "runtime/log.h"

namespace mg::pushbox {
namespace {

bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

SaveModel::SaveModel() {
  saveFilePath = GetSaveFile();
  Open();
}

SaveModel::SaveModel(std::string filePath) {
  saveFilePath = std::move(filePath);
  Open();
}

void SaveModel::Open() {
  std::string text = ReadFile();
  if (IsBlank(text)) text = BackupBehindEmptyFile();
  std::optional<GameSaveVO> read;
  std::vector<std::string> problems;
  if (!IsBlank(text)) read = GameSaveFromJson(text, nullptr, &problems);
  // A save of many broken entries must not flood the log: the first few, then how many more.
  constexpr size_t kProblemsShown = 5;
  for (size_t i = 0; i < problems.size() && i < kProblemsShown; ++i) LogError("pushbox: save file: " + problems[i]);
  if (problems.size() > kProblemsShown)
    LogError("pushbox: save file: " + std::to_string(problems.size() - kProblemsShown) + " more problems like these");
  if (!read) {
    gameSaveVo = GameSaveVO{};
    gameSaveVo.lastLevel = 1;
    Save();
    return;
  }
  gameSaveVo = std::move(*read);
  // The text may have come from the .bak copy; put it back as the main copy at once.
  std::error_code ec;
  if (!std::filesystem::exists(saveFilePath, ec)) Save();
}

namespace {

// --no-save: the folder is read, never written (not even to move a damaged file aside).
bool SavingEnabled() {
  SaveHealth* health = Application::saveHealth();
  return !health || health->savingEnabled();
}

}  // namespace

std::string SaveModel::BackupBehindEmptyFile() {
  // An empty file counts as no save, but it must not bury a good backup copy: the next write
  // would make the empty file the backup and lose the progress for good.
  if (saveFilePath.empty()) return {};
  std::error_code ec;
  if (!std::filesystem::exists(saveFilePath, ec)) return {};  // the fall-back read tried .bak already
  const std::string backup = saveFilePath + ".bak";
  std::optional<std::string> text = ReadTextFile(backup);
  if (!text || IsBlank(*text) || !GameSaveFromJson(*text)) return {};
  Log("pushbox: save file " + saveFilePath + " is empty; using " + backup);
  // Without the empty file the next write leaves the backup as it is. A run that may not write
  // the folder (--no-save) reads the backup and leaves the files alone.
  if (SavingEnabled()) std::filesystem::remove(saveFilePath, ec);
  return *text;
}

bool SaveModel::IsValidSaveText(const std::string& text) {
  // An empty file counts as an absent one; it is not kept aside.
  if (IsBlank(text)) return true;
  std::string reason;
  if (GameSaveFromJson(text, &reason)) return true;
  LogError("pushbox: save file is not usable: " + reason);
  return false;
}

std::string SaveModel::ReadFile() {
  if (saveFilePath.empty()) return {};
  return ReadFileWithFallback(saveFilePath, &SaveModel::IsValidSaveText, kMaxSaveFileBytes, SavingEnabled())
      .value_or(std::string());
}

bool SaveModel::Save() {
  if (saveFilePath.empty()) return true;  // no data folder: progress lives for this run only
  if (!durable_) durable_ = std::make_unique<DurableFile>(saveFilePath, "pushbox", Application::saveHealth());
  return durable_->Save(GameSaveToJson(gameSaveVo));
}

std::string SaveModel::GetSaveFile() {
  // Without a data folder (benchmarks, some tests) nothing may land in the working directory.
  if (Application::persistentDataPath().empty()) return {};
  const std::string path = (Application::persistentDataPath() / kFileName).string();
  Log("写入文件 路径为：" + path + " ");
  return path;
}

int SaveModel::LastLevel() {
  if (gameSaveVo.lastLevel >= Define::LEVEL_AMOUNT + 1) gameSaveVo.lastLevel = 1;
  return gameSaveVo.lastLevel;
}

void SaveModel::SetLastLevel(int value) {
  // The reader refuses what the game never stores; storing it would lose the file next start.
  if (value < 1) {
    LogError("pushbox: refusing to store last level " + std::to_string(value));
    return;
  }
  gameSaveVo.lastLevel = value;
  Save();
}

void SaveModel::SetUnlockLevel(int value) {
  if (value < -1) {
    LogError("pushbox: refusing to store unlock level " + std::to_string(value));
    return;
  }
  gameSaveVo.unlockLevel = value;
  Save();
}

int SaveModel::GetLevelStepCount(int level) const {
  for (const CompleteLevelInfoVO& info : gameSaveVo.completeList)
    if (info.level == level) return info.stepCount;
  return -1;
}

void SaveModel::UpdateLevelStepCount(int level, int stepCount) {
  if (level < 1 || level > Define::LEVEL_AMOUNT || stepCount < 0) {
    LogError("pushbox: refusing to store step count " + std::to_string(stepCount) + " of level " +
             std::to_string(level));
    return;
  }
  auto it = std::find_if(gameSaveVo.completeList.begin(), gameSaveVo.completeList.end(),
                         [level](const CompleteLevelInfoVO& info) { return info.level == level; });
  if (it != gameSaveVo.completeList.end()) it->stepCount = stepCount;
  else gameSaveVo.completeList.emplace_back(level, stepCount);
  Save();
}

}  // namespace mg::pushbox
