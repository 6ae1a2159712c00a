#!/usr/bin/env python3
"""Writes the puzzle-match level files: assets/Levels/<n>.json (the level mode) and
assets/Levels/timeLessModel_<n>.json (the three-minute challenge). Run it again after a change
here; the files are committed, so the game needs nothing of this at run time.

Difficulty rises in small steps: more colours, fewer moves for a goal, holes that cut the board
into pieces, ice that sits where matches are hard to make."""
import json
import pathlib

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

# Per level: the score goal (levels with one) and the three star scores, measured by letting
# a player who takes a random matching swap play each level thirty times
# (the measuring loop of tests/puzzle_match/level_files_test.cpp): the goal is a score such a player
# reaches with 70% of the moves in most games, the stars the median and the top scores.
CALIBRATION = {
    1: (6200, [6200, 8600, 11000]),
    2: (0, [4800, 6900, 11100]),
    3: (6600, [6600, 8700, 10300]),
    4: (0, [4500, 6600, 12000]),
    5: (0, [5000, 8500, 12500]),
    6: (7200, [7200, 9200, 11700]),
    7: (0, [4700, 7200, 9900]),
    8: (0, [7300, 11800, 19700]),
    9: (4900, [4900, 6200, 7400]),
    10: (0, [6600, 9400, 12300]),
    11: (3400, [3400, 5100, 6000]),
    12: (0, [5700, 10200, 15400]),
    13: (0, [16200, 25500, 32300]),
    14: (0, [4600, 8300, 9700]),
    15: (7500, [7500, 9700, 12700]),
    16: (0, [4800, 7900, 8800]),
    17: (0, [6100, 8200, 11900]),
    18: (3300, [3300, 5000, 6100]),
    19: (0, [7100, 13700, 18100]),
    20: (0, [6300, 10600, 13900]),
    21: (0, [4800, 6300, 8400]),
    22: (6800, [6800, 13000, 20000]),
    23: (0, [7500, 11100, 14000]),
    24: (0, [4100, 6800, 8100]),
    25: (4000, [4000, 5900, 6700]),
    26: (0, [4600, 6400, 9200]),
    27: (0, [4700, 6500, 8900]),
    28: (0, [4900, 7700, 10700]),
    29: (4500, [4500, 7000, 10000]),
    30: (0, [7900, 11900, 15500]),
}

def level(n, moves, colors, layout, score=False, collect=(), ice_cells=()):
    rows = ice(LAYOUTS[layout], ice_cells) if ice_cells else LAYOUTS[layout]
    goals = {}
    words = []
    goal, stars = CALIBRATION.get(n, (1000, [1000, 2000, 3000]))
    if score:
        score = goal
        goals["score"] = score
        words.append(f"达到 {score} 分")
    if collect:
        goals["collect"] = [{"color": c, "count": k} for c, k in collect]
        words.append("收集 " + "、".join(f"{k} 个{COLOR_NAMES[c]}" for c, k in collect))
    if ice_cells:
        goals["ice"] = True
        words.append("清除全部冰块")
    data = {
        "description": "，".join(words) + f"（{moves} 步）",
        "moves": moves,
        "colors": colors,
        "goals": goals,
        "stars": stars,
        "layout": rows,
    }
    return n, data

# (number, moves, colours, layout, goals); the score goals and the star scores come from
# CALIBRATION below.
LEVELS = [
    level(1, 20, 5, "full8", score=True),
    level(2, 20, 5, "full8", collect=[(0, 14)]),
    level(3, 20, 5, "corners", score=True),
    level(4, 20, 5, "full8", collect=[(1, 12), (3, 12)]),
    level(5, 20, 5, "full8", ice_cells=block(2, 2, 4, 2, 1)),
    level(6, 22, 5, "full8", score=True),
    level(7, 22, 5, "diamond", collect=[(2, 16)]),
    level(8, 22, 5, "corners", ice_cells=block(1, 3, 6, 2, 1)),
    level(9, 20, 5, "pillars", score=True),
    level(10, 24, 5, "full8", collect=[(0, 14), (4, 14)], ice_cells=block(3, 3, 2, 2, 1)),
    level(11, 20, 5, "hourglass", score=True),
    level(12, 20, 5, "full9", collect=[(1, 20)]),
    level(13, 24, 5, "full9", ice_cells=block(0, 2, 9, 2, 1)),
    level(14, 19, 5, "diamond", collect=[(2, 15), (3, 15)]),
    level(15, 25, 5, "cross9", score=True),
    level(16, 24, 5, "pillars", ice_cells=block(1, 1, 6, 1, 1) + block(1, 6, 6, 1, 1)),
    level(17, 18, 5, "full8", collect=[(4, 20)]),
    level(18, 22, 5, "ring9", score=True),
    level(19, 25, 5, "full9", collect=[(0, 16), (2, 16)], ice_cells=block(3, 3, 3, 3, 1)),
    level(20, 26, 5, "cross9", ice_cells=block(3, 2, 3, 5, 1)),
    level(21, 22, 5, "hourglass", collect=[(1, 16)]),
    level(22, 24, 5, "corners", score=True, ice_cells=block(2, 2, 4, 4, 1)),
    level(23, 21, 5, "full9", collect=[(3, 20), (4, 20)]),
    level(24, 26, 5, "ring9", ice_cells=block(0, 1, 9, 1, 1)),
    level(25, 24, 6, "full8", score=True),
    level(26, 22, 6, "full9", collect=[(5, 15)]),
    level(27, 28, 6, "diamond", ice_cells=block(2, 2, 4, 3, 1)),
    level(28, 25, 6, "full9", collect=[(0, 12), (1, 12), (2, 12)]),
    level(29, 30, 6, "pillars", score=True, ice_cells=block(0, 3, 8, 1, 1)),
    level(30, 32, 6, "full9", collect=[(4, 14), (5, 14)], ice_cells=block(1, 2, 7, 2, 1)),
]

CHALLENGES = [
    (1, "full8", 5), (2, "corners", 5), (3, "full9", 5),
    (4, "diamond", 5), (5, "pillars", 5), (6, "cross9", 5),
]

def write(name, data):
    (OUT / f"{name}.json").write_text(json.dumps(data, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")

def main():
    for n, data in LEVELS:
        write(str(n), data)
    for n, layout, colors in CHALLENGES:
        write(f"timeLessModel_{n}", {
            "description": "3 分钟内尽量拿高分，没有步数限制",
            "timeLimit": 180,
            "colors": colors,
            "layout": LAYOUTS[layout],
        })

if __name__ == "__main__":
    main()
