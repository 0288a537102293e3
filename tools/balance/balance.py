#!/usr/bin/env python3
"""The difficulty curve, measured by the simulator's bot: runs every stage at several typing
speeds over many seeds, then writes docs/balance.md (rates against the targets) and
docs/balance.png (defeats per round, one line per speed).

    tools/balance/balance.py <build folder> [--seeds 20] [--jobs 2]

Change a number in data/enemy/*.dat and run this again to see the curve move: it first builds
the simulator and copies data/ into the game directory. --seeds 5 gives a quick look.
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys

SPEEDS = [2.0, 3.0, 4.0, 6.0]
PRACTICE_SPEEDS = [2.0, 3.0]
ACCURACY = 0.95
REACTION_MS = 250
HIGH_DEFENCE = 100       # a round with a member this tough is where the skill should tell
MAX_RETRIES = 8          # a run gives up after this many defeats in one round
PRACTICE_STAGE_ROUNDS = [11, 11, 13, 12]

ROW = re.compile(r"^\s*(\d+)\s+(\d+)\s+(\d+)\s+(\d+)\s+(\d+)\s+(\d+)\s+(-?\d+)(.*)$")


def game_dir(build):
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("VALDRIM_GAME_DIR:PATH="):
                return line.split("=", 1)[1].strip()
    sys.exit("no VALDRIM_GAME_DIR in the build folder's cache")


def play(sim, game, mode, stage, kps, seed, skill=True):
    """One stage from the title; the per-round rows and the summary of the run."""
    cmd = [sim, "--seed", str(seed), "--play", mode, "--stage", str(stage), "--bot", str(kps),
           "--bot-accuracy", str(ACCURACY), "--bot-reaction-ms", str(REACTION_MS),
           "--max-retries", str(MAX_RETRIES)]
    if not skill:
        cmd.append("--bot-no-skill")
    out = subprocess.run(cmd, cwd=game, capture_output=True, text=True, check=True).stdout
    rounds = []
    summary = {}
    for line in out.splitlines():
        m = ROW.match(line)
        if m:
            rounds.append({"phases": int(m.group(2)), "tries": int(m.group(3)),
                           "retries": int(m.group(4)), "skills": int(m.group(5)),
                           "frames": int(m.group(6)), "hp": int(m.group(7)),
                           "cleared": "not cleared" not in m.group(8)})
        elif line.startswith("summary "):
            summary = dict(kv.split("=", 1) for kv in line.split()[1:])
    return {"rounds": rounds, "cleared": summary.get("cleared") == "1",
            "defeats": sum(r["retries"] for r in rounds)}


def read_lineups(game):
    """Per normal round, the (hp, defence) of its members, read as the game reads the files."""
    def values(path):
        with open(os.path.join(game, path), encoding="utf-8", errors="replace") as f:
            return [line.rstrip("\r\n") for line in f]
    enemy = values("data/enemy/enemy.dat")
    defs = []
    for k in range(47):
        rec = enemy[8 * k: 8 * k + 8]
        defs.append((float(rec[3][10:].split()[0]), float(rec[6][10:].split()[0])))
    group = values("data/enemy/enemy_group.dat")
    rounds, at = [], 0
    for _ in range(20):
        count = int(group[at + 2][10:].split()[0])
        at += 3
        members = []
        for _ in range(count):
            members.append(defs[int(group[at + 1][10:].split()[0])])
            at += 6
        rounds.append(members)
    return rounds


def share(runs, test):
    return sum(1 for r in runs if test(r)) / len(runs) if runs else 0.0


def no_defeat(r):
    return r["cleared"] and r["defeats"] == 0


def within(n):
    return lambda r: r["cleared"] and r["defeats"] <= n


def final_not_first_try(stage_rounds):
    def test(r):
        rs = r["rounds"]
        reached = len(rs) == stage_rounds
        return not reached or rs[-1]["retries"] > 0 or not rs[-1]["cleared"]
    return test


# The targets: (stage, kps) -> (wording, test, share required).
NORMAL_TARGETS = {
    (1, 2.0): ("cleared, no defeat in >= 90 %", no_defeat, 0.9),
    (1, 3.0): ("no defeat", no_defeat, 1.0),
    (1, 4.0): ("no defeat", no_defeat, 1.0),
    (1, 6.0): ("no defeat", no_defeat, 1.0),
    (2, 2.0): ("cleared within 2 defeats", within(2), 1.0),
    (2, 3.0): ("no defeat in >= 90 %", no_defeat, 0.9),
    (2, 4.0): ("no defeat", no_defeat, 1.0),
    (2, 6.0): ("no defeat", no_defeat, 1.0),
    (3, 3.0): ("cleared within 3 defeats", within(3), 1.0),
    (3, 4.0): ("no defeat in >= 80 %", no_defeat, 0.8),
    (3, 6.0): ("no defeat", no_defeat, 1.0),
    # A run that never reaches the final round counts as not clearing it at the first try.
    (4, 3.0): ("final round not cleared at the first try in >= 80 %", final_not_first_try(5), 0.8),
    (4, 4.0): ("cleared within 4 defeats", within(4), 1.0),
    (4, 6.0): ("cleared, at most 1 defeat", within(1), 1.0),
}


def mean(values):
    values = list(values)
    return sum(values) / len(values) if values else None


def fmt(v, digits=1):
    return "—" if v is None else f"{v:.{digits}f}"


def curve_png(path, per_round_defeats):
    """Mean defeats per normal round (1..20), one line per speed, drawn with ImageMagick."""
    w, h, left, right, top, bottom = 760, 440, 60, 130, 60, 50
    ymax = max([1.0] + [v for line in per_round_defeats.values() for v in line if v is not None])
    ymax = float(int(ymax + 0.999))
    colours = {2.0: "#d62728", 3.0: "#ff7f0e", 4.0: "#2ca02c", 6.0: "#1f77b4"}

    def px(i):  # round index 0..19
        return left + (w - left - right) * i / 19

    def py(v):
        return top + (h - top - bottom) * (1 - v / ymax)

    mvg = [f"viewbox 0 0 {w} {h}", "fill white", f"rectangle 0,0 {w},{h}",
           "font DejaVu-Sans", "font-size 13", "fill black", "stroke none",
           f'text {left},{top - 16} "Normal mode: mean defeats per round (20 seeds, accuracy '
           f'{ACCURACY}, reaction {REACTION_MS} ms;"',
           f'text {left},{top - 2} "a line stops where fewer than half of the seeds reached '
           f'the round; {MAX_RETRIES + 1} means the bot gave up)"']
    for s in range(1, 4):  # stage boundaries
        x = (px(5 * s - 1) + px(5 * s)) / 2
        mvg += ["stroke #cccccc", f"line {x:.1f},{top} {x:.1f},{h - bottom}", "stroke none"]
    mvg += ["stroke black", f"line {left},{h - bottom} {w - right},{h - bottom}",
            f"line {left},{top} {left},{h - bottom}", "stroke none", "fill black"]
    for i in range(20):
        mvg.append(f'text {px(i) - 5:.1f},{h - bottom + 16} "{i + 1}"')
    mvg.append(f'text {(w - right) / 2:.0f},{h - 12} "round"')
    steps = int(ymax)
    for k in range(steps + 1):
        v = ymax * k / steps
        mvg.append(f'text {left - 28},{py(v) + 4:.1f} "{v:g}"')
    for n, (kps, line) in enumerate(sorted(per_round_defeats.items())):
        c = colours.get(kps, "black")
        pts = [(px(i), py(v)) for i, v in enumerate(line) if v is not None]
        mvg += [f"stroke {c}", "stroke-width 2", "fill none"]
        for (x1, y1), (x2, y2) in zip(pts, pts[1:]):
            mvg.append(f"line {x1:.1f},{y1:.1f} {x2:.1f},{y2:.1f}")
        mvg += [f"fill {c}", "stroke none"]
        for x, y in pts:
            mvg.append(f"circle {x:.1f},{y:.1f} {x + 3:.1f},{y:.1f}")
        ly = top + 20 * n
        mvg += [f"stroke {c}", "stroke-width 3", f"line {w - right + 15},{ly} {w - right + 40},{ly}",
                "stroke none", "fill black", f'text {w - right + 46},{ly + 4} "{kps:g} keys/s"']
    mvg_path = path + ".mvg"
    with open(mvg_path, "w", encoding="utf-8") as f:
        f.write("\n".join(mvg) + "\n")
    subprocess.run(["convert", "-size", f"{w}x{h}", f"mvg:{mvg_path}", "-strip", path], check=True)
    os.remove(mvg_path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("build")
    ap.add_argument("--seeds", type=int, default=20)
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "..", "docs"))
    args = ap.parse_args()
    build = os.path.abspath(args.build)
    subprocess.run(["cmake", "--build", build, "--target", "valdrim_sim", "game_data"],
                   check=True, stdout=subprocess.DEVNULL)
    sim = os.path.join(build, "tools", "sim", "valdrim_sim")
    game = game_dir(build)
    seeds = range(1, args.seeds + 1)

    jobs = {}
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for stage in range(1, 5):
            for kps in SPEEDS:
                for seed in seeds:
                    jobs[("normal", stage, kps, seed, True)] = pool.submit(
                        play, sim, game, "normal", stage, kps, seed)
                    if kps == 3.0:
                        jobs[("normal", stage, kps, seed, False)] = pool.submit(
                            play, sim, game, "normal", stage, kps, seed, False)
            for kps in PRACTICE_SPEEDS:
                for seed in seeds:
                    jobs[("practice", stage, kps, seed, True)] = pool.submit(
                        play, sim, game, "practice", stage, kps, seed)
        res = {k: f.result() for k, f in jobs.items()}

    def runs(mode, stage, kps, skill=True):
        return [res[(mode, stage, kps, s, skill)] for s in seeds]

    md = ["# Difficulty curve", "",
          f"Measured by the simulator's bot (`tools/balance/balance.py <build folder>`): every stage",
          f"from the title, {args.seeds} seeds per cell, accuracy {ACCURACY}, reaction "
          f"{REACTION_MS} ms; a run gives up after {MAX_RETRIES} defeats in one round.",
          "Rates are the share of seeds meeting the target; ✔ met, ✘ missed. In stage 4 at 3.0 "
          "keys/s a run that never reaches the final round counts as not clearing it at the "
          "first try.", "",
          "![defeats per round](balance.png)", "",
          "## Normal mode against the targets", "",
          "| | " + " | ".join(f"{k:g} keys/s" for k in SPEEDS) + " |",
          "|---|" + "---|" * len(SPEEDS)]
    met = missed = 0
    for stage in range(1, 5):
        cells = []
        for kps in SPEEDS:
            rs = runs("normal", stage, kps)
            cleared = share(rs, lambda r: r["cleared"])
            clean = share(rs, no_defeat)
            target = NORMAL_TARGETS.get((stage, kps))
            if target:
                wording, test, need = target
                rate = share(rs, test)
                ok = rate >= need - 1e-9
                met += ok
                missed += not ok
                cells.append(f"{wording}: {rate:.0%} {'✔' if ok else '✘'}")
            else:
                cells.append(f"(no target) cleared {cleared:.0%}, no defeat {clean:.0%}")
        md.append(f"| stage {stage} | " + " | ".join(cells) + " |")

    md += ["", "## Normal rounds in detail", "",
           "Mean attack phases of the clearing try / mean defeats, per round and speed (— where "
           "no seed reached the round). The last column is the fewest phases any seed needed "
           "at 3.0 keys/s: every round but a stage's first should need more than one.", "",
           "| round | " + " | ".join(f"{k:g} keys/s" for k in SPEEDS) + " | min phases at 3.0 |",
           "|---|" + "---|" * (len(SPEEDS) + 1)]
    curve = {}
    walkovers = []
    for kps in SPEEDS:
        curve[kps] = [None] * 20
    for stage in range(1, 5):
        for i in range(5):
            n = 5 * (stage - 1) + i
            cells = []
            for kps in SPEEDS:
                reached = [r["rounds"][i] for r in runs("normal", stage, kps) if len(r["rounds"]) > i]
                cleared = [x for x in reached if x["cleared"]]
                ph = mean(x["phases"] for x in cleared)
                de = mean(x["retries"] for x in reached)
                # A mean over a few lucky seeds would draw a false dip: plot only rounds that at
                # least half of the seeds reached.
                curve[kps][n] = de if 2 * len(reached) >= args.seeds else None
                cells.append(f"{fmt(ph)} / {fmt(de, 2)}")
            at3 = [r["rounds"][i]["phases"] for r in runs("normal", stage, 3.0)
                   if len(r["rounds"]) > i and r["rounds"][i]["cleared"]]
            least = min(at3) if at3 else None
            if i > 0 and least is not None and least <= 1:
                walkovers.append(n + 1)
            md.append(f"| {stage}-{i + 1} | " + " | ".join(cells) + f" | {fmt(least, 0)} |")
    md += ["", "Rounds after a stage's first that some seed cleared in one attack phase at 3.0 "
           "keys/s: " + (", ".join(map(str, walkovers)) if walkovers else "none") + "."]

    md += ["", "## What the skill is worth", "",
           f"Rounds whose toughest member has a defence of {HIGH_DEFENCE:g} or more (a normal "
           "strike does at most 255 − defence), at 3.0 keys/s: the bot choosing J when it pays "
           "off against the bot never using it. Means over the seeds that cleared the round "
           "both ways; frames run from the round's first set-up to its clear.", "",
           "| round | top defence | phases with J | phases, F only | frames with J | frames, F only | "
           "seeds clearing it with J / F only |",
           "|---|---|---|---|---|---|---|"]
    lineups = read_lineups(game)
    for n, members in enumerate(lineups):
        top = max(d for _, d in members)
        if top < HIGH_DEFENCE:
            continue
        stage, i = n // 5 + 1, n % 5
        pairs = []
        cleared_j = cleared_f = 0
        for a, b in zip(runs("normal", stage, 3.0), runs("normal", stage, 3.0, False)):
            cleared_j += len(a["rounds"]) > i and a["rounds"][i]["cleared"]
            cleared_f += len(b["rounds"]) > i and b["rounds"][i]["cleared"]
            if (len(a["rounds"]) > i and len(b["rounds"]) > i and a["rounds"][i]["cleared"]
                    and b["rounds"][i]["cleared"]):
                pairs.append((a["rounds"][i], b["rounds"][i]))
        md.append(f"| {stage}-{i + 1} | {top:g} | {fmt(mean(a['tries'] for a, _ in pairs), 2)} | "
                  f"{fmt(mean(b['tries'] for _, b in pairs), 2)} | "
                  f"{fmt(mean(a['frames'] for a, _ in pairs), 0)} | "
                  f"{fmt(mean(b['frames'] for _, b in pairs), 0)} | {cleared_j} / {cleared_f} |")

    md += ["", "## Practice mode", "",
           "Share of seeds in which every round of the stage met the target, and the rounds "
           "(practice index) that missed it in some seed.", "",
           "| stage | 2.0 keys/s: each round within 3 tries | 3.0 keys/s: each round at the first try |",
           "|---|---|---|"]
    for stage in range(1, 5):
        cells = []
        for kps, limit in ((2.0, 2), (3.0, 0)):
            rs = runs("practice", stage, kps)
            total = PRACTICE_STAGE_ROUNDS[stage - 1]
            first = sum(PRACTICE_STAGE_ROUNDS[:stage - 1])

            def good(r):
                return r["cleared"] and len(r["rounds"]) == total and all(
                    x["retries"] <= limit for x in r["rounds"])
            bad_rounds = sorted({first + i for r in rs for i, x in enumerate(r["rounds"])
                                 if x["retries"] > limit or not x["cleared"]})
            rate = share(rs, good)
            ok = rate >= 1 - 1e-9
            met += ok
            missed += not ok
            cells.append(f"{rate:.0%} {'✔' if ok else '✘'}"
                         + (f" (missed: {', '.join(map(str, bad_rounds))})" if bad_rounds else ""))
        md.append(f"| {stage} | " + " | ".join(cells) + " |")
    md += ["", f"Targets met: {met}, missed: {missed}."]

    out = os.path.abspath(args.out)
    with open(os.path.join(out, "balance.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(md) + "\n")
    curve_png(os.path.join(out, "balance.png"), curve)
    print(f"targets met {met}, missed {missed}; wrote {out}/balance.md and balance.png")


if __name__ == "__main__":
    main()
