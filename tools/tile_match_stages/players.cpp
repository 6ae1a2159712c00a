#include "tools/tile_match_stages/players.h"

#include <array>
#include <limits>
#include <random>

#include "tools/tile_match_stages/rules_board.h"

namespace mg::stagegen {
namespace {

using Counts = std::array<int, kMiruTypeCount>;

Counts TrayCounts(const RulesBoard& board) {
  Counts counts{};
  for (MiruType type : board.Tray()) ++counts[static_cast<size_t>(type)];
  return counts;
}
Counts FreeCounts(const RulesBoard& board) {
  Counts counts{};
  for (int tile : board.Free()) ++counts[static_cast<size_t>(board.Type(tile))];
  return counts;
}

// Picks uniformly among the best scores seen, so equal clicks do not always go to one tile.
class BestPick {
 public:
  explicit BestPick(std::mt19937_64& rng) : rng_(rng) {}
  void Offer(int tile, double score) {
    if (score > best_) {
      best_ = score;
      tile_ = tile;
      ties_ = 1;
    } else if (score == best_ && std::uniform_int_distribution<int>(0, ties_++)(rng_) == 0) {
      tile_ = tile;
    }
  }
  int tile() const { return tile_; }

 private:
  std::mt19937_64& rng_;
  double best_ = -std::numeric_limits<double>::infinity();
  int tile_ = -1;
  int ties_ = 0;
};

int PickCareless(RulesBoard& board) {
  int best = -1;
  double bestScore = -std::numeric_limits<double>::infinity();
  std::vector<int> moves = board.Free();
  for (int m : moves) {
    size_t trayBefore = board.Tray().size();
    board.Take(m);
    if (!board.lost()) {
      double triple = board.Tray().size() < trayBefore ? 100 : 0;
      double score = board.won() ? 1e9 : triple - 10.0 * static_cast<double>(board.Tray().size()) + static_cast<double>(board.Free().size());
      if (score > bestScore) {
        bestScore = score;
        best = m;
      }
    }
    board.Undo();
  }
  return best;
}

int PickGreedy(RulesBoard& board, std::mt19937_64& rng) {
  Counts tray = TrayCounts(board);
  Counts free = FreeCounts(board);
  std::vector<int> moves = board.Free();
  // The rule, as a rank per tile: a triple, a pair with the tray, then the colour with most free
  // partners; the tiles freed break ties within a rank, then the tiles it lies on.
  BestPick pick(rng);
  for (int m : moves) {
    size_t c = static_cast<size_t>(board.Type(m));
    double rank = tray[c] == 2 ? 3e6 : tray[c] == 1 ? 2e6 : free[c] >= 2 ? 1e6 + 1e4 * free[c] : 0;
    pick.Offer(m, rank + 100.0 * board.WouldFree(m) + board.LiesOn(m));
  }
  return pick.tile();
}

// How good the position looks to a player who sees the free tiles and the tray.
double Judge(const RulesBoard& board) {
  if (board.won()) return 1e6;
  if (board.lost()) return -1e6;
  Counts tray = TrayCounts(board);
  Counts free = FreeCounts(board);
  double score = -12.0 * static_cast<double>(board.Tray().size()) + 0.5 * static_cast<double>(board.Free().size());
  for (size_t c = 0; c < tray.size(); ++c) {
    if (tray[c] == 0) continue;
    if (tray[c] + free[c] >= 3) score += 5;
    else if (free[c] == 0) score -= 4;
  }
  // A full tray with no triple to make is one click from losing.
  if (static_cast<int>(board.Tray().size()) == kMiruTrayLimit) {
    bool rescue = false;
    for (size_t c = 0; c < tray.size(); ++c) rescue = rescue || (tray[c] == 2 && free[c] > 0);
    if (!rescue) score -= 200;
  }
  return score;
}

int PickLookahead(RulesBoard& board, std::mt19937_64& rng) {
  BestPick pick(rng);
  std::vector<int> moves = board.Free();
  for (int m : moves) {
    board.Take(m);
    double value = Judge(board);
    if (!board.won() && !board.lost()) {
      double next = -std::numeric_limits<double>::infinity();
      std::vector<int> replies = board.Free();
      for (int r : replies) {
        board.Take(r);
        next = std::max(next, Judge(board));
        board.Undo();
      }
      value = replies.empty() ? value : std::max(value - 50, next);
    }
    board.Undo();
    pick.Offer(m, value);
  }
  return pick.tile();
}

}  // namespace

const char* PlayerName(Player player) {
  switch (player) {
    case Player::Careless: return "careless";
    case Player::Greedy: return "greedy";
    case Player::Lookahead: return "look-ahead";
  }
  return "?";
}

int ChooseClick(Player player, RulesBoard& board, std::mt19937_64& rng) {
  switch (player) {
    case Player::Careless: return PickCareless(board);
    case Player::Greedy: return PickGreedy(board, rng);
    case Player::Lookahead: return PickLookahead(board, rng);
  }
  return -1;
}

bool PlayDealAs(Player player, const MiruStage& stage, const std::vector<MiruDealtTile>& deal, uint64_t seed) {
  RulesBoard board(stage, deal);
  std::mt19937_64 rng(seed);
  while (!board.won() && !board.lost()) {
    int tile = ChooseClick(player, board, rng);
    if (tile < 0) return false;
    board.Take(tile);
  }
  return board.won();
}

}  // namespace mg::stagegen
