/*
 * Makes levels band by band through generate, filter, rank and pick. Worker threads fill a pool
 * with MakeCandidate, which carves a room, tries several target layouts through BestStart, and
 * then checks the winner's shape, replays its moves and solves it afresh. BestStart searches
 * backwards from the solved position and scores the deep states it finds. Generate then drops
 * duplicates, sorts by score and picks candidates at evenly spaced scores. Threads share only the
 * atomic counter and write to separate pool slots, so the later steps must wait for the join.
 */
#include "level_generator.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <map>
#include <thread>
#include <utility>

#include "box_pushing/solver/board.h"
#include "level_check.h"
#include "replay.h"
#include "reverse_search.h"
#include "box_pushing/solver/search_context.h"

namespace mg::boxlevels {
namespace {

// Deepest start states looked at per candidate room.
constexpr int kStartsPerRoom = 24;
constexpr int kRoomAttempts = 200;
// Target layouts tried per room.
constexpr int kTargetTries = 4;

// Returns false so that a caller can record the reason and leave in one statement. Only the
// pointer is stored, so pass string literals.
bool Reject(GeneratedLevel& out, const char* reason) {
  out.rejected = reason;
  return false;
}

LevelData MakeLevel(const LevelData& walls, const std::vector<Cell>& targets, const std::vector<Cell>& boxes, Cell player) {
  LevelData level = walls;
  level.targets = targets;
  level.boxes = boxes;
  level.roles = {player};
  return level;
}

// The most demanding start of one room with one set of targets: among the states that need the
// most pushes (or one fewer), the one whose solution switches boxes and lines most.
bool BestStart(const BandSpec& band, const LevelData& walls, const std::vector<Cell>& targets, Cell anyFloor,
               GenRandom& random, GeneratedLevel& out) {
  // The search takes its boxes from the targets, so this board has none, and the player's cell is
  // only a placeholder.
  LevelData solved = MakeLevel(walls, targets, {}, anyFloor);
  Board board;
  std::string error;
  if (!Board::Build(solved, board, error)) return false;
  ReverseSearch search(board);
  search.Run(band.reverseStates);
  const std::vector<ReverseNode>& nodes = search.Nodes();
  int deepest = 0;
  for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
    // A state counts only when every box is off the targets, so no start has a box already in
    // place.
    if (!search.AnyBoxOnTarget(i)) deepest = std::max(deepest, nodes[i].depth);
  }
  if (deepest < band.minPushes) return false;
  std::vector<int> starts;
  for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
    // Example: with minPushes 10, a deepest state of 14 admits depths 13 and 14, while a deepest
    // of 10 admits only 10.
    if (nodes[i].depth >= std::max(band.minPushes, deepest - 1) && !search.AnyBoxOnTarget(i)) starts.push_back(i);
  }
  if (static_cast<int>(starts.size()) > kStartsPerRoom) {
    std::vector<int> picked;
    // Samples evenly across the list instead of taking its head. With 60 starts the picks are 0,
    // 2, 5 and so on up to 57.
    for (int k = 0; k < kStartsPerRoom; ++k) picked.push_back(starts[static_cast<size_t>(k) * starts.size() / kStartsPerRoom]);
    starts = std::move(picked);
  }
  bool found = false;
  SearchContext ctx(board);
  for (int start : starts) {
    std::vector<int> boxFloors;
    int area = 0;
    search.BoxesOf(start, boxFloors, area);
    std::vector<uint16_t> packed(boxFloors.begin(), boxFloors.end());
    ctx.PlaceBoxes(packed.data(), static_cast<int>(packed.size()));
    // The search knows the player only as an area, so the reachable cells are collected and one
    // that is not a target is drawn as the actual start.
    ctx.Reach(area, 0);
    std::vector<int> spots;
    for (int f = 0; f < board.FloorCount(); ++f) {
      if (ctx.Reached(f, 0) && !board.IsTarget(f)) spots.push_back(f);
    }
    // The context is shared by all starts, so the boxes come off before any continue can skip to
    // the next one.
    ctx.ClearBoxes(packed.data(), static_cast<int>(packed.size()));
    if (spots.empty()) continue;
    int playerFloor = spots[random.Between(0, static_cast<int>(spots.size()) - 1)];
    std::vector<Cell> boxCells;
    for (int f : boxFloors) boxCells.push_back(board.CellOf(f));
    LevelData level = MakeLevel(walls, targets, boxCells, board.CellOf(playerFloor));
    Board startBoard;
    if (!Board::Build(level, startBoard, error)) continue;
    // The start board numbers its floor from the player's cell: carry the pushes over by cell.
    Solution solution;
    solution.status = SolveStatus::Solved;
    for (const Push& push : search.ForwardPushes(start)) {
      solution.pushList.push_back(Push{startBoard.FloorAt(board.CellOf(push.boxFloor)), push.dir});
    }
    solution.pushes = static_cast<int>(solution.pushList.size());
    // Only the status, push list and push count are set so far. Score also reads boxChanges and
    // boxLines, so it has to follow this call.
    if (!CompleteSolution(startBoard, solution)) continue;
    float score = LevelGenerator::Score(solution);
    // On equal scores the earlier start stays, which keeps the choice repeatable.
    if (found && score <= out.score) continue;
    out.level = std::move(level);
    out.solution = std::move(solution);
    out.score = score;
    found = true;
  }
  return found;
}

// Gives text such as "; dropped: shape 3, too short 12", in alphabetical order, or an empty string
// when nothing was dropped.
std::string Tally(const std::map<std::string, int>& reasons) {
  std::string text;
  for (const auto& [reason, count] : reasons) text += (text.empty() ? "; dropped: " : ", ") + reason + " " + std::to_string(count);
  return text;
}

}  // namespace

// The level ranges must follow on without gaps or overlaps, because Generate numbers levels from
// firstLevel. Boxes and minimum pushes rise from band to band, and the larger bands get higher
// search limits.
std::vector<BandSpec> DefaultBands() {
  std::vector<BandSpec> bands;
  {
    BandSpec b;
    b.firstLevel = 1;
    b.lastLevel = 5;
    b.boxes = 1;
    b.room = RoomParams{.minWidth = 3, .maxWidth = 6, .minHeight = 3, .maxHeight = 5, .minFloor = 7, .maxFloor = 16,
                        .minPieces = 0, .maxPieces = 1, .cornerCutPercent = 50, .allowOpenBlocks = true};
    b.minPushes = 3;
    // Zero starts the band at the lowest score in its pool, so level 1 is the easiest candidate
    // found.
    b.lowQuantile = 0.0f;
    bands.push_back(b);
  }
  {
    BandSpec b;
    b.firstLevel = 6;
    b.lastLevel = 16;
    b.boxes = 2;
    b.room = RoomParams{.minWidth = 4, .maxWidth = 6, .minHeight = 4, .maxHeight = 6, .minFloor = 11, .maxFloor = 22,
                        .minPieces = 0, .maxPieces = 2, .cornerCutPercent = 50, .allowOpenBlocks = true};
    b.minPushes = 6;
    bands.push_back(b);
  }
  {
    BandSpec b;
    b.firstLevel = 17;
    b.lastLevel = 38;
    b.boxes = 3;
    b.room = RoomParams{.minWidth = 5, .maxWidth = 6, .minHeight = 5, .maxHeight = 7, .minFloor = 15, .maxFloor = 28,
                        .minPieces = 1, .maxPieces = 3, .cornerCutPercent = 60, .allowOpenBlocks = false};
    b.minPushes = 10;
    b.reverseStates = 100000;
    bands.push_back(b);
  }
  {
    BandSpec b;
    b.firstLevel = 39;
    b.lastLevel = 70;
    b.boxes = 4;
    b.room = RoomParams{.minWidth = 5, .maxWidth = 7, .minHeight = 5, .maxHeight = 8, .minFloor = 19, .maxFloor = 32,
                        .minPieces = 1, .maxPieces = 4, .cornerCutPercent = 60, .allowOpenBlocks = false};
    b.minPushes = 16;
    b.reverseStates = 300000;
    b.poolFactor = 80;
    bands.push_back(b);
  }
  {
    BandSpec b;
    b.firstLevel = 71;
    b.lastLevel = 97;
    b.boxes = 5;
    b.room = RoomParams{.minWidth = 6, .maxWidth = 7, .minHeight = 6, .maxHeight = 9, .minFloor = 23, .maxFloor = 36,
                        .minPieces = 2, .maxPieces = 5, .cornerCutPercent = 60, .allowOpenBlocks = false};
    b.minPushes = 28;
    b.reverseStates = 400000;
    // 27 levels times 100 gives a pool of 2700 candidates.
    b.poolFactor = 100;
    b.lowQuantile = 0.3f;
    bands.push_back(b);
  }
  return bands;
}

// Example: 12 pushes, 3 box changes and 5 box lines score 12 + 6 + 5 = 23.
float LevelGenerator::Score(const Solution& solution) {
  return static_cast<float>(solution.pushes) + 2.0f * static_cast<float>(solution.boxChanges) +
         static_cast<float>(solution.boxLines);
}

// Every draw comes from a generator seeded here, so the result does not depend on which thread
// runs it. On failure, out.rejected holds the reason that Generate tallies.
bool LevelGenerator::MakeCandidate(const BandSpec& band, uint64_t seed, GeneratedLevel& out) {
  GenRandom random(seed);
  Room room;
  bool carved = false;
  for (int attempt = 0; attempt < kRoomAttempts && !carved; ++attempt) carved = CarveRoom(random, band.room, room);
  if (!carved) return Reject(out, "no room");
  std::vector<Cell> floorCells;
  LevelData walls = WallUp(room, floorCells);
  // Targets and starting boxes take separate cells, two per box, and the player needs another.
  // Three boxes therefore need at least 8 floor cells.
  if (static_cast<int>(floorCells.size()) < band.boxes * 2 + 2) return Reject(out, "small room");

  bool found = false;
  for (int tries = 0; tries < kTargetTries; ++tries) {
    std::vector<Cell> targets = floorCells;
    random.Shuffle(targets);
    // Cutting a shuffled copy gives distinct targets. The size check above ensures there are
    // enough cells to cut from.
    targets.resize(band.boxes);
    GeneratedLevel candidate;
    if (BestStart(band, walls, targets, floorCells[0], random, candidate) && (!found || candidate.score > out.score)) {
      out = std::move(candidate);
      found = true;
    }
  }
  if (!found) return Reject(out, "too short");
  // Set only now, because moving a candidate into out replaces the whole struct.
  out.seed = seed;
  if (!CheckLevel(out.level).empty()) return Reject(out, "shape");
  ReplayResult replay = Replay(out.level, out.solution.moves);
  if (!replay.solved) return Reject(out, "replay");
  // The shipped set is verified by solving every level from scratch: keep that quick.
  Board check;
  std::string error;
  Board::Build(out.level, check, error);
  SolveLimits limits;
  limits.maxStates = band.maxSolveStates;
  Solution verified = Solve(check, limits);
  if (verified.status == SolveStatus::LimitReached) return Reject(out, "hard to verify");
  // The reverse search gives the start's depth in pushes, and an independent forward solve must
  // reach the same count. The limit case is tested first so that it is tallied under its own
  // reason.
  if (verified.status != SolveStatus::Solved || verified.pushes != out.solution.pushes) return Reject(out, "solver disagrees");
  out.solution.states = verified.states;
  return true;
}

std::vector<GeneratedLevel> LevelGenerator::Generate(const std::vector<BandSpec>& bands,
                                                     const std::function<void(const std::string&)>& progress) const {
  std::vector<GeneratedLevel> levels;
  for (size_t bandIndex = 0; bandIndex < bands.size(); ++bandIndex) {
    const BandSpec& band = bands[bandIndex];
    const int wanted = band.lastLevel - band.firstLevel + 1;
    const int poolSize = wanted * band.poolFactor;
    std::vector<GeneratedLevel> pool(poolSize);
    // Chars rather than bools: vector<bool> packs neighbours into shared words, which threads
    // could not write independently.
    std::vector<char> made(poolSize, 0);
    std::atomic<int> next{0};
    auto work = [&]() {
      // Each fetch of the counter hands out a different index, so no slot has two writers. A
      // worker stops at its first index past the pool.
      for (int k = next++; k < poolSize; k = next++) {
        made[k] = MakeCandidate(band, MixSeed(seed_, bandIndex + 1, static_cast<uint64_t>(k)), pool[k]);
      }
    };
    std::vector<std::thread> workers;
    // Starts at 1 because the calling thread also does a share of the work.
    for (int t = 1; t < threads_; ++t) workers.emplace_back(work);
    work();
    for (std::thread& worker : workers) worker.join();

    std::vector<GeneratedLevel> ranked;
    std::map<std::string, int> reasons;
    // Going through the pool by index, not by finishing order, keeps the result independent of
    // thread timing. Of equal levels, the first index wins.
    for (int k = 0; k < poolSize; ++k) {
      if (!made[k]) {
        ++reasons[pool[k].rejected ? pool[k].rejected : "?"];
        continue;
      }
      bool duplicate = std::any_of(ranked.begin(), ranked.end(), [&](const GeneratedLevel& g) { return g.level == pool[k].level; });
      if (!duplicate) ranked.push_back(std::move(pool[k]));
    }
    if (progress) {
      progress("band " + std::to_string(bandIndex + 1) + ": " + std::to_string(ranked.size()) + " of " +
               std::to_string(poolSize) + " candidates usable" + Tally(reasons));
    }
    if (static_cast<int>(ranked.size()) < wanted) {
      if (progress) progress("band " + std::to_string(bandIndex + 1) + ": too few candidates");
      // One short band discards the bands already finished, so callers get a full set or an empty
      // one.
      return {};
    }
    // Stable, so candidates with equal scores stay in pool order.
    std::stable_sort(ranked.begin(), ranked.end(), [](const GeneratedLevel& a, const GeneratedLevel& b) { return a.score < b.score; });
    // Scores are bunched at the easy end, so the band's levels are spread evenly over the score
    // range between its two ranks rather than over the ranks themselves.
    const int last = static_cast<int>(ranked.size()) - 1;
    // Both ranks are adjusted so that the range holds enough candidates. With 12 ranked and 11
    // wanted, last is 11: lo drops from 2 to 1 and hi is 11.
    int lo = std::min(static_cast<int>(band.lowQuantile * static_cast<float>(last)), last - wanted + 1);
    int hi = std::max(static_cast<int>(band.highQuantile * static_cast<float>(last)), lo + wanted - 1);
    const float lowScore = ranked[lo].score, highScore = ranked[hi].score;
    int previous = lo - 1;
    for (int i = 0; i < wanted; ++i) {
      // A single level takes the top score, which also avoids dividing by zero. For 11 levels
      // between scores 10 and 30, i = 5 aims at 20.
      float goal = wanted == 1 ? highScore : lowScore + (highScore - lowScore) * static_cast<float>(i) / static_cast<float>(wanted - 1);
      // Starting past the previous pick prevents reuse. The scan also stops early enough to leave
      // one candidate for each later level: with last 99 and 11 wanted, the first pick goes no
      // further than 89.
      int pick = previous + 1;
      while (pick < last - (wanted - 1 - i) && ranked[pick].score < goal) ++pick;
      previous = pick;
      GeneratedLevel level = ranked[pick];
      level.number = band.firstLevel + i;
      levels.push_back(std::move(level));
    }
  }
  return levels;
}

std::string DrawLevel(const LevelData& level) {
  int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
  std::map<std::pair<int, int>, char> cells;
  auto mark = [&](const std::vector<Cell>& list, char c) {
    for (const Cell& cell : list) {
      // A cell not seen before is created as a zero char, so it matches neither overlap test.
      char& slot = cells[{cell.x, cell.y}];
      char shown = c;
      if (c == '$' && slot == '.') shown = '*';
      if (c == '@' && slot == '.') shown = '+';
      slot = shown;
      minX = std::min(minX, cell.x);
      minY = std::min(minY, cell.y);
      maxX = std::max(maxX, cell.x);
      maxY = std::max(maxY, cell.y);
    }
  };
  // Targets must be marked before boxes and the player, since those look for '.' to become '*' or
  // '+'.
  mark(level.blocks, '#');
  mark(level.targets, '.');
  mark(level.boxes, '$');
  mark(level.roles, '@');
  std::string text;
  // Rows grow upwards, so the highest y is printed first. With no cells the bounds stay inverted
  // and the text is empty.
  for (int y = maxY; y >= minY; --y) {
    for (int x = minX; x <= maxX; ++x) {
      auto it = cells.find({x, y});
      text.push_back(it == cells.end() ? ' ' : it->second);
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    text.push_back('\n');
  }
  return text;
}

}  // namespace mg::boxlevels
