#!/usr/bin/env python3
"""Searches the shot's feel for a table that meets the window and human-hand targets at once.

Each candidate is a copy of data/feel.json with some values changed; it is measured with
`bench_feel --window --quick` and `bench_feel --feel --hand --shots N` (both `--with` the
candidate) and scored by how far it misses each target (0: every target met).

    bench/feel_search.py random --count 60 --out /tmp/coarse.jsonl      coarse: random draws
    bench/feel_search.py refine --from /tmp/coarse.jsonl --count 40 --out /tmp/fine.jsonl
    bench/feel_search.py sweep --out /tmp/sweep.jsonl                   one value at a time
    bench/feel_search.py grid --set aimAboveRim=0.01,0.02 --set forceFactor=1.45,1.5 --out /tmp/grid.jsonl
    bench/feel_search.py show /tmp/coarse.jsonl /tmp/fine.jsonl         the best, as a table

Run from the worktree, with build/release/bench/bench_feel built; `--jobs` processes at once
(default 5). SDL_VIDEODRIVER is set to offscreen for the bench.
"""
import argparse
import copy
import json
import os
import random
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BENCH = os.path.join(ROOT, "build/release/bench/bench_feel")

# name: (path in the table, low, high)
SPACE = {
    "forceFactor": (("forceFactor",), 1.3, 1.9),
    "flyTimeMin": (("flyTimeMin",), 1.0, 1.4),
    "flyTimeMax": (("flyTimeMax",), 1.35, 1.8),
    "aimAboveRim": (("aimAboveRim",), 0.0, 0.08),
    "aimDepth": (("aimDepth",), -0.05, 0.1),
    "aimDepthSide": (("aimDepthSide",), -0.05, 0.1),
    "rimBounce": (("rim", "bounciness"), 0.4, 0.8),
    "rimFriction": (("rim", "friction"), 0.1, 0.5),
    "boardBounce": (("board", "bounciness"), 0.35, 0.65),
    "boardFriction": (("board", "friction"), 0.2, 0.5),
}


def base_table():
    with open(os.path.join(ROOT, "data/feel.json")) as f:
        return json.load(f)


def table_of(values):
    t = base_table()
    for name, v in values.items():
        path = SPACE[name][0]
        node = t
        for key in path[:-1]:
            node = node[key]
        node[path[-1]] = round(v, 4)
    return t


def run(args, table):
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False, dir="/tmp", prefix="feelcand-") as f:
        json.dump(table, f)
        path = f.name
    try:
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen")
        out = subprocess.run([BENCH] + args + ["--with", path], capture_output=True, text=True, env=env,
                             cwd=os.path.join(ROOT, "build/release"), timeout=900)
        return out.stdout
    finally:
        os.unlink(path)


def parse_window(text):
    w = {"ft": {}, "far": {}, "aim": {}}
    for m in re.finditer(r"free-throw line \(4.2 m\), (\d+) deg: (\d+) px", text):
        w["ft"][int(m.group(1))] = int(m.group(2))
    for m in re.finditer(r"6.5 m, (\d+) deg: (\d+) px", text):
        w["far"][int(m.group(1))] = int(m.group(2))
    for m in re.finditer(r"4 m, (\d+) deg: aim ([+-]\d+)\.\.([+-]\d+) px", text):
        w["aim"][int(m.group(1))] = (int(m.group(2)), int(m.group(3)))
    m = re.search(r"farthest band centre from the taught swipe: (\d+) px", text)
    w["off"] = int(m.group(1)) if m else 999
    return w


def parse_feel(text):
    rows = {}
    for m in re.finditer(r"^\| ([\d-]+(?: together)?) \| (\d+) %", text, re.M):
        rows[m.group(1)] = int(m.group(2))
    return rows


def misses(w, h):
    """Each target's miss, in its own unit (points or px); 0 where met. The hand's bands are
    judged with a 1-point margin for the seed's spread."""
    m = {}
    m["2-3"] = max(0, 86 - h.get("2-3", 0))
    m["4-5"] = max(0, h.get("4-5", 100) - 69, 56 - h.get("4-5", 100))
    m["6-7"] = max(0, h.get("6-7", 100) - 44, 31 - h.get("6-7", 100))
    side = max(h.get("15-30", 0), h.get("30-50", 0), h.get("50-70", 0))
    m["straight"] = max(0, side - h.get("0-15", 0) - 5)
    m["ft60"] = max([0] + [60 - v for v in w["ft"].values()]) if w["ft"] else 99
    m["far30"] = max([0] + [30 - v for v in w["far"].values()]) if w["far"] else 99
    m["aim20"] = max([0] + [max(lo + 20, 20 - hi) for lo, hi in w["aim"].values()]) if w["aim"] else 99
    # The bands' centres on the planned swipe: each 4 px past 8 px off counts as a point.
    m["centre"] = max(0, w.get("off", 99) - 8) / 4
    return m


def measure(values, shots, seed):
    table = table_of(values)
    wtext = run(["--window", "--quick"], table)
    htext = run(["--feel", "--hand", "--shots", str(shots), "--seed", str(seed)], table)
    w, h = parse_window(wtext), parse_feel(htext)
    m = misses(w, h)
    rec = {"values": values, "window": {"ft": w["ft"], "far": w["far"], "aim": w["aim"], "off": w["off"]},
           "hand": h, "misses": m, "cost": sum(m.values()), "shots": shots, "seed": seed}
    return rec


def shipped_values():
    t = base_table()
    out = {}
    for name, (path, _, _) in SPACE.items():
        node = t
        for key in path:
            node = node[key]
        out[name] = node
    return out


def draw(rng, around=None, scale=1.0):
    v = {}
    for name, (_, lo, hi) in SPACE.items():
        if around is None:
            v[name] = rng.uniform(lo, hi)
        else:
            v[name] = min(hi, max(lo, around[name] + rng.gauss(0, 0.15 * scale * (hi - lo))))
    if v["flyTimeMax"] < v["flyTimeMin"] + 0.1:
        v["flyTimeMax"] = v["flyTimeMin"] + 0.1
    return v


def load(paths):
    recs = []
    for p in paths:
        with open(p) as f:
            recs += [json.loads(line) for line in f if line.strip()]
    return recs


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("mode", choices=["random", "refine", "one", "sweep", "grid", "show"])
    ap.add_argument("files", nargs="*")
    ap.add_argument("--count", type=int, default=20)
    ap.add_argument("--shots", type=int, default=300)
    ap.add_argument("--seed", type=int, default=2024)
    ap.add_argument("--jobs", type=int, default=5)
    ap.add_argument("--from", dest="source", action="append", default=[])
    ap.add_argument("--best", type=int, default=4, help="refine around this many of the best")
    ap.add_argument("--scale", type=float, default=0.5)
    ap.add_argument("--set", action="append", default=[], help="one: name=value over the shipped table")
    ap.add_argument("--rng", type=int, default=1)
    ap.add_argument("--out")
    a = ap.parse_args()

    if a.mode == "show":
        recs = sorted(load(a.files), key=lambda r: r["cost"])
        for r in recs[: a.count]:
            print(json.dumps({k: round(v, 3) for k, v in r["values"].items()}), r["cost"],
                  {k: v for k, v in r["misses"].items() if v}, r["hand"], r["window"])
        return

    rng = random.Random(a.rng)
    if a.mode == "one":
        v = shipped_values()
        for s in a.set:
            k, x = s.split("=")
            v[k] = float(x)
        cands = [v]
    elif a.mode == "sweep":
        # one value at a time, to a quarter of its range either side of the shipped table
        base = shipped_values()
        cands = [base]
        for name, (_, lo, hi) in SPACE.items():
            for d in (-0.25, 0.25):
                v = dict(base)
                v[name] = min(hi, max(lo, base[name] + d * (hi - lo)))
                cands.append(v)
    elif a.mode == "grid":
        # --set name=v1,v2,... over the shipped table, every combination
        import itertools
        axes = [(k, [float(x) for x in xs.split(",")]) for k, xs in (s.split("=") for s in a.set)]
        cands = []
        for combo in itertools.product(*[xs for _, xs in axes]):
            v = shipped_values()
            v.update({k: x for (k, _), x in zip(axes, combo)})
            cands.append(v)
    elif a.mode == "random":
        cands = [draw(rng) for _ in range(a.count)]
    else:
        best = sorted(load(a.source), key=lambda r: r["cost"])[: a.best]
        cands = [draw(rng, best[i % len(best)]["values"], a.scale) for i in range(a.count)]

    out = open(a.out, "a") if a.out else None
    with ThreadPoolExecutor(max_workers=a.jobs) as pool:
        for rec in pool.map(lambda v: measure(v, a.shots, a.seed), cands):
            line = json.dumps(rec)
            print(round(rec["cost"], 1), {k: v for k, v in rec["misses"].items() if v}, rec["hand"].get("4-5"),
                  rec["window"]["ft"], rec["window"]["aim"].get(0), flush=True)
            if out:
                out.write(line + "\n")
                out.flush()


if __name__ == "__main__":
    sys.exit(main())
