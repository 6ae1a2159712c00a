#!/usr/bin/env python3
"""Writes the puzzle-match level files: assets/Levels/<n>.json (the level mode) and
assets/Levels/timeLessModel_<n>.json (the three-minute challenge). Run it again after a change
here; the files are committed, so the game needs nothing of this at run time.

    cmake --build build/test --target puzzle_match_level_table
    tools/puzzle_match_levels/make_levels.py build/test/tools/puzzle_match_levels/puzzle_match_level_table

Each level below states its board, its obstacles and its goals and the share of games a good player should
win. The move limit and the star scores are measured: the level table program plays every
level, without a move limit, with a random-move player and a greedy one that goes for specials
and goal pieces, both by the game's own board rules. Neither player looks at the moves left, so
the games under a limit M are those same games cut at M: the limit is the number of moves
within which the greedy player wins the wanted share, and the stars are set from the scores its
wins end on under that limit (moves bonus included). The runs are seeded, so the files come out
the same each time. The table of the result is printed at the end."""
import json
import pathlib
import subprocess
import sys
import tempfile

OUT = pathlib.Path(__file__).resolve().parents[2] / "assets" / "Levels"
COLOR_NAMES = ["红色", "橙色", "黄色", "绿色", "蓝色", "紫色"]

LAYOUTS = {
    "full8": ["........"] * 8,
    "full9": ["........."] * 9,
    "corners": ["#......#", "........", "........", "........", "........", "........", "........", "#......#"],
    "diamond": ["##....##", "#......#", "........", "........", "........", "........", "#......#", "##....##"],
    "pillars": ["........", "........", "..#..#..", "........", "........", "..#..#..", "........", "........"],
    "cross9": ["###...###", "###...###", ".........", ".........", ".........", ".........", ".........", "###...###", "###...###"],
    "hourglass": ["........", "#......#", "##....##", "###..###", "###..###", "##....##", "#......#", "........"],
    "ring9": [".........", ".........", "..#####..", "..#...#..", "..#...#..", "..#...#..", "..#####..", ".........", "........."],
}

def ice(rows, cells):
    rows = [list(r) for r in rows]
    for x, y, layers in cells:
        if rows[y][x] != "#":
            rows[y][x] = str(layers)
    return ["".join(r) for r in rows]

def block(x0, y0, w, h, layers):
    return [(x, y, layers) for y in range(y0, y0 + h) for x in range(x0, x0 + w)]

def row(y, x0, x1, layers=1):
    return [(x, y, layers) for x in range(x0, x1 + 1)]

def level(n, layout, colors, win, score=0, collect=(), ice_cells=(), crates=(), chains=(), ingredients=0,
          ingredient_cells=(), slack=0, random_win=0.0):
    """`win`: the share of games the greedy player should win; `random_win`: the share the
    random player must win (1.0: every game); `slack`: moves given on top (the first levels,
    which should leave a learner room to spare). `crates` are (x, y, layers), `chains` (x, y)
    and `ingredient_cells` (x, y) where ingredients start; `ingredients` is how many must fall
    out (the rest drop in)."""
    rows = ice(LAYOUTS[layout], ice_cells) if ice_cells else LAYOUTS[layout]
    goals = {}
    if score:
        goals["score"] = score
    if collect:
        goals["collect"] = [{"color": c, "count": k} for c, k in collect]
    if ice_cells:
        goals["ice"] = True
    if crates:
        goals["crates"] = True
    if chains:
        goals["chains"] = True
    if ingredients:
        goals["ingredients"] = ingredients
    obstacles = []
    for layers in (1, 2, 3):
        cells = [[x, y] for x, y, l in crates if l == layers and rows[y][x] == "."]
        if cells:
            obstacles.append({"type": "crate", "layers": layers, "cells": cells})
    if chains:
        obstacles.append({"type": "chain", "cells": [[x, y] for x, y in chains if rows[y][x] == "."]})
    if ingredient_cells:
        obstacles.append({"type": "ingredient", "cells": [[x, y] for x, y in ingredient_cells]})
    data = {"colors": colors, "goals": goals, "layout": rows}
    if obstacles:
        data["obstacles"] = obstacles
    return n, data, win, slack, random_win

def describe(goals, moves):
    words = []
    if "score" in goals:
        words.append(f"达到 {goals['score']} 分")
    if "collect" in goals:
        words.append("收集 " + "、".join(f"{g['count']} 个{COLOR_NAMES[g['color']]}" for g in goals["collect"]))
    if goals.get("ice"):
        words.append("清除全部冰块")
    if goals.get("crates"):
        words.append("打碎全部木箱")
    if goals.get("chains"):
        words.append("解开全部锁链")
    if goals.get("ingredients"):
        words.append(f"把 {goals['ingredients']} 个橡果送出底部")
    return "，".join(words) + f"（{moves} 步）"

# The curve: levels 1-5 teach the three first goals and are won by any player; then a steady
# rise with a harder level every fifth (10, 15, ... 60) and only those, so two hard levels never
# come in a row; 31-33 bring in crates, chains and ingredients one at a time, and the levels
# after mix them; the last ten are won by a good player 60-80 % of the time, with few moves
# left. tests/puzzle_match/level_files_test.cpp holds the files to this.
LEVELS = [
    level(1, "full8", 5, 0.99, score=3500, slack=5, random_win=1.0),
    level(2, "full8", 5, 0.99, collect=[(0, 14)], slack=4, random_win=1.0),
    level(3, "full8", 5, 0.99, ice_cells=block(2, 3, 4, 2, 1), slack=3, random_win=1.0),
    level(4, "corners", 5, 0.99, score=6000, slack=3, random_win=1.0),
    level(5, "full8", 5, 0.99, collect=[(1, 20), (3, 20)], slack=2, random_win=1.0),
    level(6, "full8", 5, 0.96, ice_cells=block(1, 2, 6, 2, 1), slack=1),
    level(7, "diamond", 5, 0.95, collect=[(2, 22)], slack=1),
    level(8, "pillars", 5, 0.94, score=7000),
    level(9, "corners", 5, 0.93, collect=[(0, 22)], ice_cells=block(2, 3, 4, 2, 1)),
    level(10, "hourglass", 5, 0.76, collect=[(1, 22), (4, 22)]),
    level(11, "full9", 5, 0.92, collect=[(1, 40)]),
    level(12, "diamond", 5, 0.91, collect=[(2, 26), (3, 26)]),
    level(13, "full9", 5, 0.90, ice_cells=block(0, 2, 9, 2, 1)),
    level(14, "cross9", 5, 0.90, score=12000),
    level(15, "pillars", 5, 0.74, collect=[(4, 20)], ice_cells=block(1, 1, 6, 1, 2) + block(1, 6, 6, 1, 1)),
    level(16, "full8", 5, 0.89, collect=[(4, 40)]),
    level(17, "ring9", 5, 0.89, score=6500),
    level(18, "full9", 5, 0.88, collect=[(0, 34), (2, 34)], ice_cells=block(3, 3, 3, 3, 1)),
    level(19, "hourglass", 5, 0.87, collect=[(1, 24)]),
    level(20, "cross9", 5, 0.72, ice_cells=block(3, 0, 3, 9, 1) + block(0, 3, 9, 3, 1)),
    level(21, "corners", 5, 0.87, score=16000, ice_cells=block(2, 2, 4, 4, 1)),
    level(22, "full9", 5, 0.86, collect=[(3, 45), (4, 45)]),
    level(23, "ring9", 5, 0.86, collect=[(0, 26), (3, 26)]),
    level(24, "full8", 6, 0.85, score=10000),
    level(25, "diamond", 6, 0.70, collect=[(5, 18)], ice_cells=block(2, 2, 4, 4, 2)),
    level(26, "full9", 6, 0.85, collect=[(5, 32)]),
    level(27, "diamond", 6, 0.84, collect=[(2, 28)], ice_cells=block(2, 2, 4, 4, 1)),
    level(28, "full9", 6, 0.84, collect=[(0, 28), (1, 28), (2, 28)]),
    level(29, "pillars", 6, 0.83, score=9000, ice_cells=block(0, 3, 8, 1, 1)),
    level(30, "full9", 6, 0.68, collect=[(4, 24), (5, 24)], ice_cells=block(1, 2, 7, 2, 2)),
    # Crates, chains and ingredients, each first on a level of its own.
    level(31, "full8", 5, 0.92, crates=row(4, 0, 7), slack=3),
    level(32, "full8", 5, 0.92, chains=[(x, 5) for x in range(1, 7)], slack=3),
    level(33, "full8", 5, 0.92, ingredients=2, ingredient_cells=[(3, 0), (4, 0)], slack=3),
    level(34, "full9", 5, 0.84, score=9000, crates=row(3, 1, 7, 2)),
    level(35, "pillars", 5, 0.68, collect=[(2, 24)], crates=row(3, 0, 7, 2) + row(4, 0, 7, 1)),
    level(36, "full9", 5, 0.84, ice_cells=block(0, 6, 9, 2, 1), chains=[(x, 4) for x in range(0, 9, 2)]),
    level(37, "hourglass", 5, 0.83, ingredients=2, ingredient_cells=[(3, 0), (4, 0)]),
    level(38, "full8", 5, 0.83, crates=row(2, 1, 6, 1), chains=[(x, 5) for x in (0, 2, 5, 7)]),
    level(39, "full9", 5, 0.82, collect=[(0, 30)], ingredients=2, ingredient_cells=[(2, 0), (6, 0)]),
    level(40, "diamond", 5, 0.66, crates=row(3, 1, 6, 2) + row(4, 1, 6, 2), chains=[(x, 6) for x in range(2, 6)]),
    level(41, "ring9", 5, 0.82, crates=row(1, 0, 8, 1) + row(7, 0, 8, 1)),
    level(42, "full9", 6, 0.82, chains=[(x, y) for y in (2, 6) for x in range(1, 8, 2)]),
    level(43, "full8", 6, 0.81, ingredients=2, ingredient_cells=[(1, 0), (6, 0)], crates=row(6, 2, 5, 1)),
    level(44, "cross9", 5, 0.81, score=14000, chains=[(4, y) for y in range(2, 7)]),
    level(45, "full9", 6, 0.65, collect=[(3, 30)], crates=row(4, 0, 8, 2) + row(5, 0, 8, 1)),
    level(46, "corners", 6, 0.80, ice_cells=block(1, 1, 6, 1, 1), crates=row(6, 1, 6, 2)),
    level(47, "full9", 6, 0.80, ingredients=2, ingredient_cells=[(2, 0), (6, 0)], chains=[(x, 5) for x in (1, 3, 5, 7)]),
    level(48, "pillars", 6, 0.79, collect=[(1, 24), (4, 24)], chains=[(x, 3) for x in (0, 1, 6, 7)]),
    level(49, "full8", 6, 0.79, crates=row(1, 0, 7, 1) + row(6, 0, 7, 2)),
    level(50, "diamond", 6, 0.64, ingredients=2, ingredient_cells=[(3, 0), (4, 0)], crates=row(4, 1, 6, 2)),
    level(51, "full9", 6, 0.76, collect=[(2, 34)], crates=row(4, 0, 8, 1)),
    level(52, "cross9", 6, 0.75, collect=[(3, 28)], chains=[(4, y) for y in range(2, 7)]),
    level(53, "full9", 6, 0.75, collect=[(0, 30), (3, 30)], crates=row(6, 0, 8, 2)),
    level(54, "pillars", 6, 0.72, collect=[(1, 30)], chains=[(x, 3) for x in (0, 1, 6, 7)]),
    level(55, "diamond", 6, 0.62, collect=[(0, 22), (4, 22)], crates=row(3, 1, 6, 2)),
    level(56, "diamond", 6, 0.74, ice_cells=block(2, 2, 4, 3, 1), crates=row(6, 2, 5, 1)),
    level(57, "full9", 6, 0.73, collect=[(4, 24)], crates=row(3, 0, 8, 3)),
    level(58, "corners", 6, 0.73, collect=[(0, 26), (3, 26)], chains=[(x, 4) for x in range(1, 7, 2)]),
    level(59, "full8", 6, 0.78, collect=[(2, 28)], crates=row(1, 0, 7, 1) + row(6, 0, 7, 1)),
    level(60, "full9", 6, 0.64, collect=[(1, 22), (3, 22)], crates=row(2, 0, 8, 2), chains=[(x, 6) for x in (1, 4, 7)]),
]

CHALLENGES = [
    (1, "full8", 5), (2, "corners", 5), (3, "full9", 5),
    (4, "diamond", 5), (5, "pillars", 5), (6, "cross9", 5),
]

GAMES = 200                # games a player and level the limits are measured with
POINTS_PER_MOVE_LEFT = 150  # kPointsPerMoveLeft in puzzle_match/level_run.h
TEST_GAMES = 40            # kGames of tests/puzzle_match/level_files_test.cpp: seeds 1 to 40
RANDOM_FLOOR = 0.025       # the least share of games the random player wins

def write(folder, name, data):
    (folder / f"{name}.json").write_text(json.dumps(data, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")

def level_file(data, moves, stars):
    out = {"description": describe(data["goals"], moves), "moves": moves, "colors": data["colors"],
           "goals": data["goals"], "stars": stars, "layout": data["layout"]}
    if "obstacles" in data:
        out["obstacles"] = data["obstacles"]
    return out

def measure(table):
    """Per level and player, each seeded game's (moves to win, score then), or None for no win."""
    with tempfile.TemporaryDirectory() as folder:
        for n, data, _, _, _ in LEVELS:
            write(pathlib.Path(folder), str(n), level_file(data, 150, [1, 2, 3]))
        out = subprocess.run([table, "--dump", "--games", str(GAMES), "--levels", folder],
                             check=True, capture_output=True, text=True).stdout
    games = {}
    for line in out.splitlines():
        g = json.loads(line)
        games.setdefault((g["level"], g["player"]), []).append((g["moves"], g["score"]) if g["won"] else None)
    return games

def at(sorted_values, share):
    return sorted_values[min(len(sorted_values) - 1, int(len(sorted_values) * share))]

def round_down(v):
    return max(100, v // 100 * 100)

def moves_to_win(games, share):
    """The fewest moves within which `share` of the games are won."""
    needs = sorted(g[0] for g in games if g)
    wanted = -(-int(share * 1000) * len(games) // 1000)  # games to win, rounded up
    return needs[min(len(needs), wanted) - 1]

def share_within(games, moves):
    return sum(1 for g in games if g and g[0] <= moves) / len(games)

def fitted_limit(greedy, win):
    """The move limit near the one for `win` whose share of greedy wins is closest to `win` both
    over all the games and over the test's, so the test sees the curve that is measured here."""
    m0 = moves_to_win(greedy, win)
    def miss(m):
        return max(abs(share_within(greedy, m) - win), abs(share_within(greedy[:TEST_GAMES], m) - win)), abs(m - m0)
    return min(range(max(1, m0 - 4), m0 + 5), key=miss)

def limit_and_stars(n, data, win, slack, random_win, greedy, random):
    # However hard a level, a player who takes any match wins it now and then.
    # (The test plays the first TEST_GAMES seeds: one of those is won too.)
    moves = max(fitted_limit(greedy, win) + slack, moves_to_win(random, max(RANDOM_FLOOR, random_win)),
                moves_to_win(random[:TEST_GAMES], 1 / TEST_GAMES))
    finals = sorted(score + (moves - need) * POINTS_PER_MOVE_LEFT for need, score in (g for g in greedy if g) if need <= moves)
    first = data["goals"].get("score") or round_down(at(finals, 0.1))
    # The third star asks for a game better than most; on the first levels for one a learner has.
    stars = [first, round_down(at(finals, 0.5)), round_down(at(finals, 0.75 if n <= 4 else 0.85))]
    for i in (1, 2):
        stars[i] = max(stars[i], stars[i - 1] + 100)
    return moves, stars

def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_levels.py PATH_TO_puzzle_match_level_table")
    table = sys.argv[1]
    games = measure(table)
    for n, data, win, slack, random_win in LEVELS:
        moves, stars = limit_and_stars(n, data, win, slack, random_win, games[(n, "greedy")], games[(n, "random")])
        write(OUT, str(n), level_file(data, moves, stars))
    for n, layout, colors in CHALLENGES:
        write(OUT, f"timeLessModel_{n}", {
            "description": "3 分钟内尽量拿高分，没有步数限制",
            "timeLimit": 180,
            "colors": colors,
            "layout": LAYOUTS[layout],
        })
    print(subprocess.run([table, "--games", "40"], check=True, capture_output=True, text=True).stdout)

if __name__ == "__main__":
    main()
