#!/usr/bin/env python3
"""Plays the shipped levels with the headless bots and writes what they did into the README.

    python3 tools/levels/measure_bots.py            # 25 levels x 3 bots x 5 seeds, 20 World Cup seeds per bot
    python3 tools/levels/measure_bots.py --no-readme --levels 0 24 --seeds 2 --world-cup-seeds 3

Each run is one `breezeway --headless --json` process in a data folder of its own (signed out, so nothing
is posted), a few at a time (-j). A World Cup run goes on until the stack is gone or the frame cap is
reached; a capped run counts as survived. The table goes between the README's bot-table markers.
"""

import argparse
import concurrent.futures
import json
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
README = ROOT / "README.md"
BEGIN, END = "<!-- bot table begin -->", "<!-- bot table end -->"
BOTS = ["straight", "random", "greedy"]
SOLO_LEVELS = 25
BAND = 5
FPS = 60


def play(binary, bot, seed, level=None, world_cup_frames=None):
    """One headless run's JSON result."""
    args = [str(binary), "--headless", "--json", "--bot", bot, "--seed", str(seed)]
    if world_cup_frames is None:
        args += ["--level", str(level)]
    else:
        args += ["--world-cup", "--frames", str(world_cup_frames)]
    with tempfile.TemporaryDirectory(prefix="bw-measure-") as home:
        environment = dict(os.environ, XDG_DATA_HOME=home, HOME=home)
        environment.pop("DISPLAY", None)
        environment.pop("WAYLAND_DISPLAY", None)
        done = subprocess.run(args, capture_output=True, text=True, env=environment, check=False)
    if done.returncode != 0:
        raise RuntimeError("%s failed (%d): %s" % (" ".join(args), done.returncode, done.stderr[-500:]))
    return json.loads(done.stdout)


def measure(binary, levels, seeds, world_cup_seeds, world_cup_frames, jobs):
    tasks = [(bot, seed, level, None) for level in levels for bot in BOTS for seed in range(1, seeds + 1)]
    tasks += [(bot, seed, None, world_cup_frames) for bot in BOTS for seed in range(1, world_cup_seeds + 1)]
    results = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = [pool.submit(play, binary, *task) for task in tasks]
        for done, future in enumerate(concurrent.futures.as_completed(futures), 1):
            results.append(future.result())
            if sys.stderr.isatty():
                print("\r%d/%d runs" % (done, len(tasks)), end="", file=sys.stderr, flush=True)
    print(file=sys.stderr)
    solo = [r for r in results if r["levelType"] == "solo"]
    world_cup = [r for r in results if r["levelType"] == "tournament"]
    return solo, world_cup


def median(values):
    return statistics.median(values) if values else 0


def percent(part, whole):
    return "%d%%" % round(100.0 * part / whole) if whole else "-"


def solo_table(solo, ramp):
    bands = sorted({r["level"] // BAND for r in solo})
    lines = ["| levels | finished: straight | random | greedy | median score: straight | random | greedy "
             "| greedy's medians: cubes spent | largest stack | steering (units) | run (s) | end speed (units/s) |",
             "|---|---|---|---|---|---|---|---|---|---|---|---|"]
    for band in bands:
        runs = [r for r in solo if r["level"] // BAND == band]
        by_bot = {bot: [r for r in runs if r["bot"] == bot] for bot in BOTS}
        greedy = by_bot["greedy"]
        finished = {bot: sum(r["endReason"] == "finish" for r in by_bot[bot]) for bot in BOTS}
        row = ["%d-%d" % (band * BAND, band * BAND + BAND - 1)]
        row += [percent(finished[bot], len(by_bot[bot])) for bot in BOTS]
        row += ["%g" % median([r["score"] for r in by_bot[bot]]) for bot in BOTS]
        row += ["%g" % median([r["cubesSpent"] for r in greedy]), "%g" % median([r["cubesMax"] for r in greedy]),
                "%.0f" % median([r["steering"] for r in greedy]), "%.1f" % median([r["seconds"] for r in greedy]),
                "%.0f" % median([speed_at(ramp, r["seconds"]) for r in greedy])]
        lines.append("| " + " | ".join(row) + " |")
    return lines


def speed_at(ramp, seconds):
    """The speed ramp's speed after `seconds` of running (boosts left out)."""
    t = min(seconds / ramp["durationBeforeMaxSpeed"], 1.0)
    return ramp["minForwardSpeed"] + (ramp["maxForwardSpeed"] - ramp["minForwardSpeed"]) * t


def load_ramp():
    """The speed ramp's settings, from the rider template."""
    rider = json.loads((ROOT / "assets/rider/rider.json").read_text(encoding="utf-8"))
    found = []

    def walk(node):
        for component in node.get("components", []):
            if component.get("type") == "PlayerMoveController":
                found.append(component["settings"])
        for child in node.get("children", []):
            walk(child)

    walk(rider["object"])
    return found[0]


def world_cup_table(world_cup, cap_frames):
    lines = ["| bot | runs lost | median survival (s) | longest (s) | median score | median cubes max |",
             "|---|---|---|---|---|---|"]
    for bot in BOTS:
        runs = [r for r in world_cup if r["bot"] == bot]
        lost = sum(r["endReason"] == "death" for r in runs)
        seconds = [r["seconds"] for r in runs]
        lines.append("| %s | %d of %d | %.1f | %.1f | %g | %g |" % (
            bot, lost, len(runs), median(seconds), max(seconds) if seconds else 0,
            median([r["score"] for r in runs]), median([r["cubesMax"] for r in runs])))
    lines.append("")
    lines.append("A World Cup run not lost within %d minutes of game time counts as survived." %
                 (cap_frames // (FPS * 60)))
    return lines


def write_readme(text):
    readme = README.read_text(encoding="utf-8")
    start, stop = readme.index(BEGIN) + len(BEGIN), readme.index(END)
    README.write_text(readme[:start] + "\n" + text + "\n" + readme[stop:], encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=ROOT / "build/release/bin/breezeway", type=pathlib.Path)
    parser.add_argument("-j", "--jobs", type=int, default=3)
    parser.add_argument("--levels", type=int, nargs="*", default=list(range(SOLO_LEVELS)))
    parser.add_argument("--seeds", type=int, default=5)
    parser.add_argument("--world-cup-seeds", type=int, default=20)
    parser.add_argument("--world-cup-minutes", type=int, default=30, help="frame cap of a World Cup run")
    parser.add_argument("--no-readme", action="store_true", help="print the table, leave the README alone")
    options = parser.parse_args()
    cap = options.world_cup_minutes * 60 * FPS
    solo, world_cup = measure(options.binary, options.levels, options.seeds, options.world_cup_seeds, cap,
                              options.jobs)
    text = "\n".join(solo_table(solo, load_ramp()) + [""] + world_cup_table(world_cup, cap))
    print(text)
    if not options.no_readme:
        write_readme(text)


if __name__ == "__main__":
    main()
