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

def level(n, moves, colors, layout, score=0, collect=(), ice_cells=(), per_move=110):
    rows = ice(LAYOUTS[layout], ice_cells) if ice_cells else LAYOUTS[layout]
    goals = {}
    words = []
    if score:
        goals["score"] = score
        words.append(f"达到 {score} 分")
    if collect:
        goals["collect"] = [{"color": c, "count": k} for c, k in collect]
        words.append("收集 " + "、".join(f"{k} 个{COLOR_NAMES[c]}" for c, k in collect))
    if ice_cells:
        goals["ice"] = True
        words.append("清除全部冰块")
    base = max(score, moves * per_move)
    stars = [base, int(base * 1.6) // 10 * 10, int(base * 2.3) // 10 * 10]
    if score:
        stars[0] = score
    data = {
        "description": "，".join(words) + f"（{moves} 步）",
        "moves": moves,
        "colors": colors,
        "goals": goals,
        "stars": stars,
        "layout": rows,
    }
    return n, data

LEVELS = [
    level(1, 20, 4, "full8", score=1500),
    level(2, 20, 4, "full8", collect=[(0, 15)]),
    level(3, 20, 4, "corners", score=2500),
    level(4, 18, 4, "full8", collect=[(1, 15), (3, 15)]),
    level(5, 20, 4, "full8", ice_cells=block(2, 3, 4, 2, 1)),
    level(6, 22, 5, "full8", score=3000),
    level(7, 22, 5, "diamond", collect=[(2, 18)]),
    level(8, 22, 5, "corners", ice_cells=block(0, 6, 8, 2, 1)),
    level(9, 20, 5, "pillars", score=3500),
    level(10, 24, 5, "full8", collect=[(0, 15), (4, 15)], ice_cells=block(3, 3, 2, 2, 2)),
    level(11, 22, 5, "hourglass", score=3000),
    level(12, 22, 5, "full9", collect=[(1, 22)]),
    level(13, 24, 5, "full9", ice_cells=block(0, 0, 9, 2, 1)),
    level(14, 22, 5, "diamond", collect=[(2, 15), (3, 15)]),
    level(15, 25, 5, "cross9", score=4500),
    level(16, 24, 5, "pillars", ice_cells=block(1, 1, 6, 1, 1) + block(1, 6, 6, 1, 1)),
    level(17, 22, 5, "full8", collect=[(4, 25)]),
    level(18, 25, 5, "ring9", score=4500),
    level(19, 25, 5, "full9", collect=[(0, 18), (2, 18)], ice_cells=block(3, 3, 3, 3, 1)),
    level(20, 26, 5, "cross9", ice_cells=block(3, 2, 3, 5, 1)),
    level(21, 22, 5, "hourglass", collect=[(1, 20)]),
    level(22, 24, 5, "corners", score=4000, ice_cells=block(2, 2, 4, 4, 1)),
    level(23, 26, 5, "full9", collect=[(3, 20), (4, 20)]),
    level(24, 26, 5, "ring9", ice_cells=block(0, 0, 9, 1, 2)),
    level(25, 28, 6, "full8", score=3500),
    level(26, 28, 6, "full9", collect=[(5, 15)]),
    level(27, 28, 6, "diamond", ice_cells=block(2, 2, 4, 4, 1)),
    level(28, 30, 6, "full9", collect=[(0, 12), (1, 12), (2, 12)]),
    level(29, 30, 6, "pillars", score=4500, ice_cells=block(0, 3, 8, 2, 1)),
    level(30, 32, 6, "full9", collect=[(4, 15), (5, 15)], ice_cells=block(0, 7, 9, 2, 2)),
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
