#pragma once
// Boards written as pictures: one row of text per board row, top first. 'a'..'f' are the
// colours 0..5 ('A'..'F' the same pieces chained), '.' an empty cell, '#' a hole, '*' a colour
// bomb, '1'..'3' a crate of that many layers, 'i' an ingredient; a special of a colour is
// placed afterwards with Put.
#include <string>
#include <vector>

#include "puzzle_match/match_board.h"

namespace mg::test {

inline puzzlematch::Board BoardOf(const std::vector<std::string>& rows) {
  using namespace puzzlematch;
  int h = static_cast<int>(rows.size());
  int w = h ? static_cast<int>(rows[0].size()) : 0;
  Board board(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      char ch = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
      if (ch == '#') board.SetHole({x, y}, true);
      else if (ch == '*') board.Set({x, y}, {kRainbow, Special::ColorBomb});
      else if (ch >= 'a' && ch <= 'f') board.Set({x, y}, {static_cast<int8_t>(ch - 'a'), Special::None});
      else if (ch >= 'A' && ch <= 'F') {
        board.Set({x, y}, {static_cast<int8_t>(ch - 'A'), Special::None});
        board.SetChain({x, y}, true);
      } else if (ch >= '1' && ch <= '3') board.SetCrate({x, y}, ch - '0');
      else if (ch == 'i') board.Set({x, y}, {kIngredient, Special::None});
    }
  return board;
}

inline std::vector<std::string> Picture(const puzzlematch::Board& board) {
  using namespace puzzlematch;
  std::vector<std::string> rows;
  for (int y = 0; y < board.height(); ++y) {
    std::string row;
    for (int x = 0; x < board.width(); ++x) {
      Piece p = board.Get({x, y});
      if (board.IsHole({x, y})) row += '#';
      else if (board.Crate({x, y}) > 0) row += static_cast<char>('0' + board.Crate({x, y}));
      else if (!p.present()) row += '.';
      else if (p.special == Special::ColorBomb) row += '*';
      else if (p.ingredient()) row += 'i';
      else row += static_cast<char>((board.Chained({x, y}) ? 'A' : 'a') + p.color);
    }
    rows.push_back(row);
  }
  return rows;
}

inline void Put(puzzlematch::Board& board, puzzlematch::Cell c, puzzlematch::Special s) {
  board.Set(c, {board.Get(c).color, s});
}

}  // namespace mg::test
