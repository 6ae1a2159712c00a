#!/usr/bin/env python3
"""Writes the puzzle-match level files: assets/Levels/<n>.json (the level mode) and
assets/Levels/timeLessModel_<n>.json (the three-minute challenge). Run it again after a change
here; the files are committed, so the game needs nothing of this at run time.

    cmake --build build/test --target puzzle_match_level_table
    tools/puzzle_match_levels/make_levels.py build/test/tools/puzzle_match_levels/puzzle_match_level_table

Each level below states its board and its goals and the share of games a good player should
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

def level(n, layout, colors, win, score=0, collect=(), ice_cells=(), slack=0):
    """`win`: the share of games the greedy player should win; `slack`: moves given on top
    (the first levels, which should leave a learner room to spare)."""
    rows = ice(LAYOUTS[layout], ice_cells) if ice_cells else LAYOUTS[layout]
    goals = {}
    if score:
        goals["score"] = score
    if collect:
        goals["collect"] = [{"color": c, "count": k} for c, k in collect]
    if ice_cells:
        goals["ice"] = True
    return n, {"colors": colors, "goals": goals, "layout": rows}, win, slack

def describe(goals, moves):
    words = []
    if "score" in goals:
        words.append(f"达到 {goals['score']} 分")
    if "collect" in goals:
        words.append("收集 " + "、".join(f"{g['count']} 个{COLOR_NAMES[g['color']]}" for g in goals["collect"]))
    if goals.get("ice"):
        words.append("清除全部冰块")
    return "，".join(words) + f"（{moves} 步）"

# The curve: levels 1-4 teach the three goals with moves to spare; then a steady rise with a
# harder level every fifth (5, 10, 15, 20, 25) and the last ten demanding, won by a good
# player most times, with few moves left. tests/puzzle_match/level_files_test.cpp holds the
# files to this.
LEVELS = [
    level(1, "full8", 5, 0.98, score=3500, slack=5),
    level(2, "full8", 5, 0.98, collect=[(0, 14)], slack=4),
    level(3, "full8", 5, 0.98, ice_cells=block(2, 3, 4, 2, 1), slack=3),
    level(4, "corners", 5, 0.97, score=6000, slack=3),
    level(5, "full8", 5, 0.90, collect=[(1, 26), (3, 26)]),
    level(6, "full8", 5, 0.96, ice_cells=block(1, 2, 6, 2, 1), slack=1),
    level(7, "diamond", 5, 0.95, collect=[(2, 22)], slack=1),
    level(8, "pillars", 5, 0.94, score=7000),
    level(9, "corners", 5, 0.93, collect=[(0, 22)], ice_cells=block(2, 3, 4, 2, 1)),
    level(10, "hourglass", 5, 0.78, collect=[(1, 22), (4, 22)]),
    level(11, "full9", 5, 0.92, collect=[(1, 40)]),
    level(12, "diamond", 5, 0.91, collect=[(2, 26), (3, 26)]),
    level(13, "full9", 5, 0.90, ice_cells=block(0, 2, 9, 2, 1)),
    level(14, "cross9", 5, 0.89, score=12000),
    level(15, "pillars", 5, 0.78, collect=[(4, 20)], ice_cells=block(1, 1, 6, 1, 2) + block(1, 6, 6, 1, 1)),
    level(16, "full8", 5, 0.88, collect=[(4, 40)]),
    level(17, "ring9", 5, 0.87, score=6500),
    level(18, "full9", 5, 0.86, collect=[(0, 34), (2, 34)], ice_cells=block(3, 3, 3, 3, 1)),
    level(19, "hourglass", 5, 0.85, collect=[(1, 24)]),
    level(20, "cross9", 5, 0.74, ice_cells=block(3, 0, 3, 9, 1) + block(0, 3, 9, 3, 1)),
    level(21, "corners", 5, 0.82, score=16000, ice_cells=block(2, 2, 4, 4, 1)),
    level(22, "full9", 5, 0.80, collect=[(3, 45), (4, 45)]),
    level(23, "ring9", 5, 0.72, collect=[(0, 26), (3, 26)]),
    level(24, "full8", 6, 0.78, score=10000),
    level(25, "diamond", 6, 0.62, collect=[(5, 18)], ice_cells=block(2, 2, 4, 4, 2)),
    level(26, "full9", 6, 0.80, collect=[(5, 32)]),
    level(27, "diamond", 6, 0.76, collect=[(2, 28)], ice_cells=block(2, 2, 4, 4, 1)),
    level(28, "full9", 6, 0.74, collect=[(0, 28), (1, 28), (2, 28)]),
    level(29, "pillars", 6, 0.72, score=9000, ice_cells=block(0, 3, 8, 1, 1)),
    level(30, "full9", 6, 0.66, collect=[(4, 24), (5, 24)], ice_cells=block(1, 2, 7, 2, 2)),
]

CHALLENGES = [
    (1, "full8", 5), (2, "corners", 5), (3, "full9", 5),
    (4, "diamond", 5), (5, "pillars", 5), (6, "cross9", 5),
]

GAMES = 200                # games a player and level the limits are measured with
POINTS_PER_MOVE_LEFT = 150  # kPointsPerMoveLeft in puzzle_match/level_run.h
RANDOM_FLOOR = 0.07        # the least share of games the random player wins

def write(folder, name, data):
    (folder / f"{name}.json").write_text(json.dumps(data, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")

def level_file(data, moves, stars):
    return {"description": describe(data["goals"], moves), "moves": moves, "colors": data["colors"],
            "goals": data["goals"], "stars": stars, "layout": data["layout"]}

def measure(table):
    """Per level and player, each seeded game's (moves to win, score then), or None for no win."""
    with tempfile.TemporaryDirectory() as folder:
        for n, data, _, _ in LEVELS:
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

def limit_and_stars(n, data, win, slack, greedy, random):
    # However hard a level, a player who takes any match wins it now and then.
    moves = max(moves_to_win(greedy, win) + slack, moves_to_win(random, RANDOM_FLOOR))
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
    for n, data, win, slack in LEVELS:
        moves, stars = limit_and_stars(n, data, win, slack, games[(n, "greedy")], games[(n, "random")])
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
