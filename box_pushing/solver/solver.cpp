/*
 * Finds a push-optimal solution and then turns it into player moves. Solve keeps its states in a
 * growing vector of nodes; the state table and the bucket queue refer to them by index, so each
 * state is stored once and parent links survive reallocation. Each expansion places the boxes in
 * the shared search context, tries the pushes, and clears them again before the next state is
 * taken. When a goal turns up, the parent links give the push list, and CompleteSolution replays
 * it from the start position to fill in the walks and the statistics.
 */
#include "box_pushing/solver/solver.h"

#include <algorithm>
#include <cstdint>

#include "box_pushing/solver/search_context.h"
#include "box_pushing/solver/state_table.h"

namespace mg::boxlevels {
namespace {

// One reached state. parent indexes the node vector (-1 for the start), g counts the pushes so
// far, and boxFrom with dir is the push that led here from parent.
struct Node {
  uint64_t key;
  int parent;
  int g;
  uint8_t boxFrom;
  uint8_t dir;
  bool closed;
};

// g is copied when the entry is queued. If the node later gets a cheaper path, the copy no longer
// matches and marks the entry as outdated.
struct Entry {
  int node;
  int g;
};

// Buckets by estimated total; inside a bucket the newest entry comes first, which dives towards
// the deepest states of equal estimate.
class BucketQueue {
 public:
  // f indexes the buckets directly, so it must not be negative. Lowering lowest_ here matters
  // because Pop may already have walked past bucket f.
  void Add(int f, Entry e) {
    if (f >= static_cast<int>(buckets_.size())) buckets_.resize(f + 1);
    buckets_[f].push_back(e);
    if (f < lowest_) lowest_ = f;
    ++size_;
  }
  bool Pop(Entry& e) {
    // This check also ends the scan below: with at least one entry left, a non-empty bucket exists
    // at or above lowest_.
    if (size_ == 0) return false;
    while (buckets_[lowest_].empty()) ++lowest_;
    e = buckets_[lowest_].back();
    buckets_[lowest_].pop_back();
    --size_;
    return true;
  }

 private:
  std::vector<std::vector<Entry>> buckets_;
  int lowest_ = 0;
  size_t size_ = 0;
};

int Estimate(const Board& board, const uint8_t* boxes, int count) {
  int h = 0;
  for (int i = 0; i < count; ++i) h += board.PushDistances()[boxes[i]];
  return h;
}

}  // namespace

const char* StatusName(SolveStatus status) {
  switch (status) {
    case SolveStatus::Solved: return "solved";
    case SolveStatus::Unsolvable: return "unsolvable";
    case SolveStatus::LimitReached: return "state limit reached";
    case SolveStatus::Unsupported: return "unsupported";
  }
  return "?";
}

Solution Solve(const Board& board, const SolveLimits& limits) {
  Solution result;
  const int count = static_cast<int>(board.StartBoxes().size());
  // Cells are stored in one byte each and boxes in an array of kMaxBoxes, so larger boards are
  // refused before anything is copied. The status keeps its default, Unsupported.
  if (count == 0 || count > kMaxBoxes || count != static_cast<int>(board.Targets().size()) ||
      board.FloorCount() > kMaxFloorCells) {
    result.error = "solver: needs 1 to 7 boxes, as many targets, and at most 255 floor cells";
    return result;
  }
  uint8_t boxes[kMaxBoxes];
  for (int i = 0; i < count; ++i) boxes[i] = static_cast<uint8_t>(board.StartBoxes()[i]);
  // Boxes are interchangeable, so sorted order gives each set of cells a single key.
  std::sort(boxes, boxes + count);
  for (int i = 0; i < count; ++i) {
    if (!board.IsLive(boxes[i])) {
      result.status = SolveStatus::Unsolvable;
      return result;
    }
  }

  SearchContext ctx(board);
  ctx.PlaceBoxes(boxes, count);
  // Reach's result stands for the player in the key, so states are told apart by area rather than
  // by the exact cell.
  int player = ctx.Reach(board.StartPlayer(), 0);
  ctx.ClearBoxes(boxes, count);

  std::vector<Node> nodes;
  StateTable table(1 << 14);
  BucketQueue open;
  nodes.push_back(Node{SearchContext::Pack(boxes, count, player), -1, 0, 0, 0, false});
  table.Insert(nodes[0].key, 0);
  int startH = Estimate(board, boxes, count);
  // An estimate of 0 means no box needs a push. The push list and moves stay empty.
  if (startH == 0) {
    result.status = SolveStatus::Solved;
    result.states = 1;
    return result;
  }
  open.Add(startH, Entry{0, 0});

  int goal = -1;
  Entry entry;
  while (goal < 0 && open.Pop(entry)) {
    Node& current = nodes[entry.node];
    // Improved nodes are queued again instead of being moved. A node queued at g 5 and then at g 4
    // is expanded from the second entry; the first is dropped here.
    if (current.closed || current.g != entry.g) continue;
    current.closed = true;
    // Copied because current is a reference into nodes, and the push_back below may reallocate the
    // vector.
    const int g = current.g;
    const int parentIndex = entry.node;
    SearchContext::Unpack(current.key, count, boxes, player);
    ctx.PlaceBoxes(boxes, count);
    ctx.Reach(player, 0);
    // The inner break leaves only the direction loop, so the goal is tested here too.
    for (int slot = 0; slot < count && goal < 0; ++slot) {
      const int from = boxes[slot];
      for (int d = 0; d < kDirCount; ++d) {
        // Directions are paired so that d ^ 1 is the opposite one: 0 with 1, 2 with 3. The player
        // must stand behind the box to push it.
        int behind = board.Neighbor(from, d ^ 1);
        int to = board.Neighbor(from, d);
        if (behind < 0 || to < 0 || !ctx.Reached(behind, 0) || ctx.Occupied(to) || !board.IsLive(to)) continue;
        // The deadlock test and the player's new area both need the box on its new cell. It is
        // moved back before any continue, since the remaining pushes start from the same position.
        // Reach uses slot 1 so that the area in slot 0 stays available to Reached.
        ctx.MoveBox(from, to);
        bool dead = ctx.FreezeDeadlock(to);
        int childPlayer = dead ? 0 : ctx.Reach(from, 1);
        ctx.MoveBox(to, from);
        if (dead) continue;
        uint8_t child[kMaxBoxes];
        std::copy(boxes, boxes + count, child);
        child[slot] = static_cast<uint8_t>(to);
        SearchContext::Resort(child, count, slot);
        uint64_t key = SearchContext::Pack(child, count, childPlayer);
        int h = Estimate(board, child, count);
        int existing = table.Find(key);
        if (existing >= 0) {
          Node& seen = nodes[existing];
          // With a consistent estimate a closed node already has its smallest g, so only open
          // nodes can improve, and only by a strictly shorter path.
          if (seen.closed || seen.g <= g + 1) continue;
          seen.g = g + 1;
          seen.parent = parentIndex;
          seen.boxFrom = static_cast<uint8_t>(from);
          seen.dir = static_cast<uint8_t>(d);
          open.Add(g + 1 + h, Entry{existing, g + 1});
          continue;
        }
        int index = static_cast<int>(nodes.size());
        nodes.push_back(Node{key, parentIndex, g + 1, static_cast<uint8_t>(from), static_cast<uint8_t>(d), false});
        table.Insert(key, index);
        // Stopping when the goal is generated is still optimal. One push lowers the estimate by at
        // most 1, so the parent's was 1 and the child's total, g + 1 + 0, equals the smallest
        // total just popped.
        if (h == 0) {
          goal = index;
          break;
        }
        open.Add(g + 1 + h, Entry{index, g + 1});
      }
    }
    // boxes still holds the expanded state, which matches the context because each trial push was
    // undone.
    ctx.ClearBoxes(boxes, count);
    // Checked after a whole expansion, so the state count can end slightly above maxStates. A goal
    // found in the same expansion wins over the limit.
    if (goal < 0 && static_cast<int>(nodes.size()) >= limits.maxStates) {
      result.status = SolveStatus::LimitReached;
      result.states = static_cast<int>(nodes.size());
      return result;
    }
  }
  result.states = static_cast<int>(nodes.size());
  if (goal < 0) {
    result.status = SolveStatus::Unsolvable;
    return result;
  }
  // Follows the parents from goal to start, so the pushes come out last first and need reversing.
  // The start node has no push and is left out.
  for (int n = goal; nodes[n].parent >= 0; n = nodes[n].parent) result.pushList.push_back(Push{nodes[n].boxFrom, nodes[n].dir});
  std::reverse(result.pushList.begin(), result.pushList.end());
  result.pushes = static_cast<int>(result.pushList.size());
  result.status = SolveStatus::Solved;
  if (!CompleteSolution(board, result)) {
    result.status = SolveStatus::Unsupported;
    result.error = "solver: internal error, the push list does not replay";
  }
  return result;
}

// The solution is written only after the whole list has been replayed, so a false return leaves it
// unchanged.
bool CompleteSolution(const Board& board, Solution& solution) {
  const int floorCount = board.FloorCount();
  std::vector<char> occupied(floorCount, 0);
  // Box identity per cell, to tell a push of the same box from a push of another.
  std::vector<int> boxId(floorCount, -1);
  for (size_t i = 0; i < board.StartBoxes().size(); ++i) {
    occupied[board.StartBoxes()[i]] = 1;
    boxId[board.StartBoxes()[i]] = static_cast<int>(i);
  }
  int player = board.StartPlayer();
  std::string moves;
  int lines = 0, changes = 0, lastBox = -1, lastDir = -1;
  std::vector<int> cameFrom(floorCount);
  std::vector<int> queue;
  for (const Push& push : solution.pushList) {
    int behind = board.Neighbor(push.boxFloor, push.dir ^ 1);
    int to = board.Neighbor(push.boxFloor, push.dir);
    if (behind < 0 || to < 0 || !occupied[push.boxFloor] || occupied[to]) return false;
    // Shortest walk to the pushing cell; cameFrom holds the direction used to enter a cell.
    std::fill(cameFrom.begin(), cameFrom.end(), -1);
    queue.assign(1, player);
    // kDirCount is no direction but is not negative, so the start cell counts as visited. If the
    // player already stands behind the box, the search is skipped and the walk is empty.
    cameFrom[player] = kDirCount;
    for (size_t head = 0; head < queue.size() && cameFrom[behind] < 0; ++head) {
      int c = queue[head];
      for (int d = 0; d < kDirCount; ++d) {
        int n = board.Neighbor(c, d);
        if (n < 0 || occupied[n] || cameFrom[n] >= 0) continue;
        cameFrom[n] = d;
        queue.push_back(n);
      }
    }
    if (cameFrom[behind] < 0) return false;
    std::string walk;
    // Steps back from the pushing cell against each entry direction, which spells the walk in
    // reverse; the append below turns it round.
    for (int c = behind; c != player; c = board.Neighbor(c, cameFrom[c] ^ 1)) walk.push_back(kDirChar[cameFrom[c]]);
    moves.append(walk.rbegin(), walk.rend());
    moves.push_back(kDirChar[push.dir]);
    int id = boxId[push.boxFloor];
    // Pushing box A right, right, up and then box B up gives 3 lines and 2 changes, stored as 1
    // box change.
    if (id != lastBox) ++changes;
    if (id != lastBox || push.dir != lastDir) ++lines;
    lastBox = id;
    lastDir = push.dir;
    occupied[push.boxFloor] = 0;
    boxId[push.boxFloor] = -1;
    occupied[to] = 1;
    boxId[to] = id;
    // After a push the player stands where the box was.
    player = push.boxFloor;
  }
  solution.moves = std::move(moves);
  solution.boxLines = lines;
  // The first push is not a change.
  solution.boxChanges = changes > 0 ? changes - 1 : 0;
  return true;
}

}  // namespace mg::boxlevels
