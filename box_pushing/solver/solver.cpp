/*
 * Finds a solution with the fewest pushes by an A* search in which one step is one push and
 * walking costs nothing. The constructor settles the simple cases or queues the start state; Run
 * then expands states in order of pushes made plus pushes estimated, within a budget, and can be
 * called again until it returns true. Finish follows the parent links back from the goal to get
 * the push list, and CompleteSolution replays that list on the board to add the walks and the
 * counts.
 */
#include "box_pushing/solver/solver.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "box_pushing/solver/search_context.h"
#include "box_pushing/solver/state_table.h"

namespace mg::boxlevels {
namespace {

// The node of a state has the state's id in the table as its index.
struct Node {
  // -1 for the start state, which is where Finish stops walking back.
  int parent;
  int g;
  // The cell the box stood on before the push that led here; once the box has moved, the player
  // stands there.
  uint16_t boxFrom;
  uint8_t dir;
  bool closed;
};

// Keeps the g of the moment it was queued, so Run can recognise an entry that a cheaper path has
// outdated.
struct Entry {
  int node;
  int g;
};

// Buckets by estimated total; inside a bucket the newest entry comes first, which dives towards
// the deepest states of equal estimate.
class BucketQueue {
 public:
  void Add(int f, Entry e) {
    if (f >= static_cast<int>(buckets_.size())) buckets_.resize(f + 1);
    buckets_[f].push_back(e);
    // Pop only moves lowest_ upwards, so an entry below it must pull it back or its bucket would
    // be passed over.
    if (f < lowest_) lowest_ = f;
    ++size_;
  }
  bool Pop(Entry& e) {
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

// Never more than the pushes really needed, because one push moves one box by one cell: boxes 3
// and 2 pushes from their nearest targets give 5. All boxes must be on live cells, since a dead
// one would add -1.
int Estimate(const Board& board, const uint16_t* boxes, int count) {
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

struct PushSearch::State {
  // The table's size per key comes from codec, so codec must stay declared before table.
  State(const Board& board, int count) : ctx(board), codec(board.FloorCount(), count), table(codec.Words(), 1 << 14) {}
  SearchContext ctx;
  StateCodec codec;
  StateTable table;
  std::vector<Node> nodes;
  BucketQueue open;
  std::vector<uint16_t> boxes, child;
  std::vector<uint64_t> key;
};

PushSearch::PushSearch(const Board& board, const SolveLimits& limits) : board_(board), limits_(limits) {
  const int count = static_cast<int>(board.StartBoxes().size());
  // Box cells are stored as uint16_t, which limits how many floor cells can be numbered.
  if (count == 0 || board.FloorCount() > kMaxFloorCells) {
    result_.error = "solver: needs at least one box and at most 65536 floor cells";
    done_ = true;
    return;
  }
  // Every box must end on a target of its own; spare targets may stay empty.
  if (count > static_cast<int>(board.Targets().size())) {
    result_.status = SolveStatus::Unsolvable;
    done_ = true;
    return;
  }
  state_ = std::make_unique<State>(board, count);
  State& s = *state_;
  s.boxes.resize(count);
  s.child.resize(count);
  s.key.resize(s.codec.Words());
  for (int i = 0; i < count; ++i) s.boxes[i] = static_cast<uint16_t>(board.StartBoxes()[i]);
  std::sort(s.boxes.begin(), s.boxes.end());
  for (uint16_t box : s.boxes) {
    if (!board.IsLive(box)) {
      result_.status = SolveStatus::Unsolvable;
      done_ = true;
      return;
    }
  }
  s.ctx.PlaceBoxes(s.boxes.data(), count);
  // The smallest cell of the player's area stands for the player, so states that differ only in
  // where he stands within it share one key.
  const int player = s.ctx.Reach(board.StartPlayer(), 0);
  s.ctx.ClearBoxes(s.boxes.data(), count);
  s.codec.Pack(s.boxes.data(), player, s.key.data());
  s.table.Insert(s.key.data());
  s.nodes.push_back(Node{-1, 0, 0, 0, false});
  const int startH = Estimate(board, s.boxes.data(), count);
  // Zero means that every box is on a target already; the push list stays empty.
  if (startH == 0) {
    result_.status = SolveStatus::Solved;
    result_.states = 1;
    done_ = true;
    return;
  }
  s.open.Add(startH, Entry{0, 0});
}

PushSearch::~PushSearch() = default;

bool PushSearch::Run(int budget) {
  if (done_) return true;
  State& s = *state_;
  const int count = s.codec.BoxCount();
  uint16_t* boxes = s.boxes.data();
  uint16_t* child = s.child.data();
  uint64_t* key = s.key.data();
  int goal = -1;
  Entry entry;
  for (int expanded = 0; expanded < budget; ++expanded) {
    if (!s.open.Pop(entry)) {
      Finish(-1);
      return true;
    }
    Node& current = s.nodes[entry.node];
    // A state reached again more cheaply is queued a second time, and its older entry is dropped
    // here. Dropped entries use up budget too.
    if (current.closed || current.g != entry.g) continue;
    current.closed = true;
    // Copied because push_back below may reallocate nodes and leave current dangling.
    const int g = current.g;
    const int parentIndex = entry.node;
    int player = 0;
    s.codec.Unpack(s.table.Key(entry.node), boxes, player);
    s.ctx.PlaceBoxes(boxes, count);
    // Mark 0 keeps the parent's area for all its pushes, while the children flood into mark 1.
    s.ctx.Reach(player, 0);
    for (int slot = 0; slot < count && goal < 0; ++slot) {
      const int from = boxes[slot];
      for (int d = 0; d < kDirCount; ++d) {
        // The player pushes from the opposite side: for d = 0 (UP) he must reach the cell below
        // the box.
        int behind = board_.Neighbor(from, d ^ 1);
        int to = board_.Neighbor(from, d);
        if (behind < 0 || to < 0 || !s.ctx.Reached(behind, 0) || s.ctx.Occupied(to) || !board_.IsLive(to)) continue;
        s.ctx.MoveBox(from, to);
        bool dead = s.ctx.FreezeDeadlock(to);
        int childPlayer = dead ? 0 : s.ctx.Reach(from, 1);
        // Back to the parent's position before the next push is tried, also when this one was
        // dead.
        s.ctx.MoveBox(to, from);
        if (dead) continue;
        std::copy(boxes, boxes + count, child);
        child[slot] = static_cast<uint16_t>(to);
        SearchContext::Resort(child, count, slot);
        s.codec.Pack(child, childPlayer, key);
        int h = Estimate(board_, child, count);
        int existing = s.table.Find(key);
        if (existing >= 0) {
          Node& seen = s.nodes[existing];
          // Only an open state reached by fewer pushes is updated; its boxes, and so its h, are
          // the same.
          if (seen.closed || seen.g <= g + 1) continue;
          seen.g = g + 1;
          seen.parent = parentIndex;
          seen.boxFrom = static_cast<uint16_t>(from);
          seen.dir = static_cast<uint8_t>(d);
          s.open.Add(g + 1 + h, Entry{existing, g + 1});
          continue;
        }
        int index = s.table.Insert(key);
        // Must follow each Insert directly, so that the node's index equals the table's id.
        s.nodes.push_back(Node{parentIndex, g + 1, static_cast<uint16_t>(from), static_cast<uint8_t>(d), false});
        // No need to wait until the goal is popped: the parent's estimate was 1, so the goal's
        // total equals the lowest total in the queue.
        if (h == 0) {
          goal = index;
          break;
        }
        s.open.Add(g + 1 + h, Entry{index, g + 1});
      }
    }
    s.ctx.ClearBoxes(boxes, count);
    if (goal >= 0) {
      Finish(goal);
      return true;
    }
    // Checked after a whole expansion, so the count can end above the limit, and a goal found in
    // that expansion still wins.
    if (static_cast<int>(s.nodes.size()) >= limits_.maxStates) {
      result_.status = SolveStatus::LimitReached;
      result_.states = static_cast<int>(s.nodes.size());
      done_ = true;
      state_.reset();
      return true;
    }
  }
  // The budget is spent but state_ is kept, so the next call carries on from the same queue.
  return false;
}

void PushSearch::Finish(int goal) {
  done_ = true;
  const std::vector<Node>& nodes = state_->nodes;
  result_.states = static_cast<int>(nodes.size());
  if (goal < 0) {
    result_.status = SolveStatus::Unsolvable;
    state_.reset();
    return;
  }
  // Runs from the last push to the first, hence the reverse below. It must finish before state_ is
  // reset, because nodes refers into it.
  for (int n = goal; nodes[n].parent >= 0; n = nodes[n].parent) result_.pushList.push_back(Push{nodes[n].boxFrom, nodes[n].dir});
  state_.reset();
  std::reverse(result_.pushList.begin(), result_.pushList.end());
  result_.pushes = static_cast<int>(result_.pushList.size());
  result_.status = SolveStatus::Solved;
  if (!CompleteSolution(board_, result_)) {
    result_.status = SolveStatus::Unsupported;
    result_.error = "solver: internal error, the push list does not replay";
  }
}

Solution Solve(const Board& board, const SolveLimits& limits) {
  PushSearch search(board, limits);
  // Returns at once when the constructor has already settled the result.
  search.Run(INT_MAX);
  return search.Result();
}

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
    // Marks the player's cell as visited with a value that is no direction.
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
    // Traced backwards from the pushing cell, so it is appended in reverse; it is empty when the
    // player already stands there.
    for (int c = behind; c != player; c = board.Neighbor(c, cameFrom[c] ^ 1)) walk.push_back(kDirChar[cameFrom[c]]);
    moves.append(walk.rbegin(), walk.rend());
    moves.push_back(kDirChar[push.dir]);
    int id = boxId[push.boxFloor];
    if (id != lastBox) ++changes;
    // A line is a run of pushes of one box in one direction. Box 0 pushed right, right, up and
    // then box 1 up gives 3 lines and 1 box change.
    if (id != lastBox || push.dir != lastDir) ++lines;
    lastBox = id;
    lastDir = push.dir;
    occupied[push.boxFloor] = 0;
    boxId[push.boxFloor] = -1;
    occupied[to] = 1;
    boxId[to] = id;
    player = push.boxFloor;
  }
  // Written only after the whole list has replayed; on false these fields keep their old values.
  solution.moves = std::move(moves);
  solution.boxLines = lines;
  // The first push is not a change.
  solution.boxChanges = changes > 0 ? changes - 1 : 0;
  return true;
}

}  // namespace mg::boxlevels
