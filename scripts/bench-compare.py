#!/usr/bin/env python3
"""Runs a benchmark program of two builds alternately and prints, per
benchmark, the medians of wall-clock and CPU time over every repetition of
every round, and the ratio of the second build's medians to the first's.
Alternating run by run gives both builds the same machine load.

  scripts/bench-compare.py OLD_BUILD NEW_BUILD [--program pebble_core_bench]
                           [--rounds 5] [--repetitions 5] [--filter REGEX]
"""
import argparse
import json
import statistics
import subprocess
import sys


def run(build, program, repetitions, pattern):
    out = subprocess.run(
        [f"{build}/bin/{program}", f"--benchmark_filter={pattern}",
         f"--benchmark_repetitions={repetitions}", "--benchmark_format=json"],
        check=True, capture_output=True, text=True).stdout
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") == "iteration" and not b.get("error_occurred"):
            unit = scale[b.get("time_unit", "ns")]
            yield b["run_name"], b["real_time"] * unit, b["cpu_time"] * unit


def main():
    p = argparse.ArgumentParser()
    p.add_argument("old")
    p.add_argument("new")
    p.add_argument("--program", default="pebble_core_bench")
    p.add_argument("--rounds", type=int, default=5)
    p.add_argument("--repetitions", type=int, default=5)
    p.add_argument("--filter", default=".")
    a = p.parse_args()
    times = {}  # (build, name) -> ([real], [cpu])
    for _ in range(a.rounds):
        for build in (a.old, a.new):
            for name, real, cpu in run(build, a.program, a.repetitions, a.filter):
                entry = times.setdefault((build, name), ([], []))
                entry[0].append(real)
                entry[1].append(cpu)
    names = sorted({name for _, name in times})
    print(f"{'benchmark':40} {'old wall':>9} {'new wall':>9} {'ratio':>6} {'old CPU':>9} {'new CPU':>9} {'ratio':>6}  (ms, medians of {a.rounds} x {a.repetitions})")
    for name in names:
        old, new = times.get((a.old, name)), times.get((a.new, name))
        if not old or not new:
            continue
        ow, nw = statistics.median(old[0]), statistics.median(new[0])
        oc, nc = statistics.median(old[1]), statistics.median(new[1])
        print(f"{name:40} {ow:9.3f} {nw:9.3f} {nw / ow:6.2f} {oc:9.3f} {nc:9.3f} {nc / oc:6.2f}")


if __name__ == "__main__":
    sys.exit(main())
