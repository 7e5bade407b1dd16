#!/usr/bin/env python3
"""Figures of Google Benchmark cases, each run in a fresh process, and the comparison of two
result dumps of sim_control_dump.

    fresh_runs.py BINARY [--runs 5] [--filter REGEX]
        runs every case of BINARY (or those REGEX matches) RUNS times, one process a run,
        and prints min / median / max of its CPU time and wall time (ms a run) and of its
        peak_MB counter.
    fresh_runs.py BINARY --callgrind [--filter REGEX]
        runs every case once under valgrind's callgrind, counting only the measured work
        (bench/Instructions.h), and prints the instructions a run (millions); a count moves
        little with the machine's load, where times do.
    fresh_runs.py --compare BEFORE AFTER
        compares two sim_control_dump folders: every SQLite file by its tables' rows (values
        exactly, in row order), every other file byte for byte. Exit status 1 on a difference.
"""
import argparse
import json
import os
import re
import sqlite3
import statistics
import subprocess
import sys
import tempfile


def cases(binary, pattern):
    out = subprocess.run([binary, "--benchmark_list_tests"], check=True, capture_output=True,
                         text=True).stdout.split()
    return [c for c in out if re.search(pattern, c)]


def run_case(command, case):
    r = subprocess.run(command + ["--benchmark_filter=^%s$" % re.escape(case),
                                  "--benchmark_format=json"], capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit("%s failed:\n%s" % (case, r.stderr))
    b = json.loads(r.stdout)["benchmarks"][0]
    if b.get("error_occurred"):
        sys.exit("%s: %s" % (case, b.get("error_message")))
    return b


def measure(binary, case, runs):
    cpu, wall, peak = [], [], []
    for _ in range(runs):
        b = run_case([binary], case)
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
        cpu.append(b["cpu_time"] * scale)
        wall.append(b["real_time"] * scale)
        peak.append(b.get("peak_MB", 0.0))
    return cpu, wall, peak


def instructions(binary, case):
    """Instructions of one run of the case's measured work, under callgrind."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "callgrind.out")
        b = run_case(["valgrind", "--tool=callgrind", "--collect-atstart=no",
                      "--callgrind-out-file=" + out, binary], case)
        total = None
        with open(out) as f:
            for line in f:
                if line.startswith(("summary:", "totals:")):
                    total = int(line.split()[1])
        if total is None:
            sys.exit("%s: callgrind wrote no total" % case)
        return total / max(int(b.get("iterations", 1)), 1)


def fmt(v, f):
    return "%s / %s / %s" % (f % min(v), f % statistics.median(v), f % max(v))


def rows(path):
    con = sqlite3.connect("file:%s?mode=ro" % path, uri=True)
    out = []
    for (name,) in con.execute("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"):
        out.append(("table", name))
        for row in con.execute('SELECT * FROM "%s" ORDER BY rowid' % name.replace('"', '""')):
            out.append(tuple(repr(v) for v in row))
    con.close()
    return out


def is_sqlite(path):
    with open(path, "rb") as f:
        return f.read(16) == b"SQLite format 3\x00"


def compare(before, after):
    def files(root):
        found = set()
        for d, _, names in os.walk(root):
            for n in names:
                if n.endswith(("-journal", "-wal", "-shm")):
                    continue
                found.add(os.path.relpath(os.path.join(d, n), root))
        return found

    a, b = files(before), files(after)
    differ = sorted(a ^ b)
    for f in differ:
        print("only in %s: %s" % (before if f in a else after, f))
    same = 0
    for f in sorted(a & b):
        pa, pb = os.path.join(before, f), os.path.join(after, f)
        if is_sqlite(pa) and is_sqlite(pb):
            ra, rb = rows(pa), rows(pb)
            if ra != rb:
                n = next((i for i, (x, y) in enumerate(zip(ra, rb)) if x != y), min(len(ra), len(rb)))
                print("differs: %s (row %d of %d / %d)" % (f, n, len(ra), len(rb)))
                differ.append(f)
                continue
        else:
            with open(pa, "rb") as fa, open(pb, "rb") as fb:
                if fa.read() != fb.read():
                    print("differs: %s" % f)
                    differ.append(f)
                    continue
        same += 1
    print("%d files identical, %d differ or missing" % (same, len(differ)))
    return 1 if differ else 0


def main():
    p = argparse.ArgumentParser()
    p.add_argument("binary", nargs="?")
    p.add_argument("--runs", type=int, default=5)
    p.add_argument("--filter", default=".")
    p.add_argument("--compare", nargs=2, metavar=("BEFORE", "AFTER"))
    p.add_argument("--callgrind", action="store_true")
    a = p.parse_args()
    if a.compare:
        sys.exit(compare(*a.compare))
    if not a.binary:
        p.error("name a benchmark program")
    for case in cases(a.binary, a.filter):
        if a.callgrind:
            print("%-24s %.1f M instructions a run" % (case, instructions(a.binary, case) / 1e6),
                  flush=True)
            continue
        cpu, wall, peak = measure(a.binary, case, a.runs)
        print("%-24s CPU ms %s   wall ms %s   peak MB %s   (min / median / max of %d fresh "
              "processes)" % (case, fmt(cpu, "%.1f"), fmt(wall, "%.1f"), fmt(peak, "%.1f"),
                              a.runs), flush=True)


if __name__ == "__main__":
    main()
