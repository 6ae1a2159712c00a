#pragma once
// What the game teaches, one row a lesson: the first time a level's board offers a swap that
// shows the new thing (a special made, an obstacle worked on), the player is guided through
// that one swap, once for good. An obstacle adds its lesson with one row of the table.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "puzzle_match/match_board.h"

namespace mg::puzzlematch {

struct Lesson {
  const char* name;  // stored as "lesson_<name>" once shown
  const char* text;  // the one line shown with the guided swap
  // The board holds what the lesson is about (always, for the specials a match makes).
  bool (*appearsOn)(const Board& board);
  // The swap's first clear (planned on the board as swapped) shows it.
  bool (*shows)(const ClearPlan& plan, const Board& swapped);
};

const std::vector<Lesson>& Lessons();

struct LessonMove {
  const Lesson* lesson = nullptr;
  Cell a, b;
};
// The first lesson of the table not yet taught whose thing is on the board and that a swap
// on it shows, with that swap; none when there is nothing to teach now.
std::optional<LessonMove> FindLesson(const Board& board, bool (*taught)(const Lesson&));

namespace LessonStore {
bool Taught(const Lesson& lesson);
void MarkTaught(const Lesson& lesson);
}  // namespace LessonStore

}  // namespace mg::puzzlematch
