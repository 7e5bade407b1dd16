#!/usr/bin/env python3
"""Figures of Google Benchmark cases, each run in a fresh process, and the comparison of two
result dumps of sim_control_dump.

    fresh_runs.py BINARY [--runs 5] [--filter REGEX]
        runs every case of BINARY (or those REGEX matches) RUNS times, one process a run,
        and prints min / median / max of its CPU time and wall time (ms a run) and of its
        peak_MB counter.
    fresh_runs.py BINARY --callgrind [--filter REGEX] [--whole]
        runs every case once under valgrind's callgrind, counting only the measured work
        (bench/Instructions.h), and prints the instructions a run (millions: the count over
        every measured run the program made, those that found its iterations included); a
        count moves little with the machine's load, where times do. With --whole, each case is run a
        second time counting everything but the measured work (--collect-atstart=yes, the
        marks turning the count off over it), and the whole process is the sum of the two
        (for a case of one iteration).
    A case whose name ends in FromDisk runs a project an earlier process left on disk: unless
    M44K_BENCH_OFFICE5, M44K_BENCH_DESIGN100, M44K_BENCH_DESIGN300, M44K_BENCH_DESIGN1200
    and M44K_BENCH_YEAR100
    all name one, sim_control_dump beside BINARY leaves them (--unrun) in a temporary folder
    first (a variable already set keeps its project).
    fresh_runs.py BINARY --once
        runs every case of BINARY once, in one process, for the least time each (the cases of a
        set iteration count as many times as they set), the FromDisk cases on projects
        sim_control_dump leaves as above; exit status 1 when the program fails or a case
        reports an error (what CI runs of every benchmark: that each still runs, not its time).
    fresh_runs.py --compare BEFORE AFTER
        compares two sim_control_dump folders: every SQLite file by its tables' rows (values
        exactly, in row order: by rowid, or by key for a table without rowid), every other
        file byte for byte. Exit status 1 on a difference. With --unordered REGEX, the rows of
        the tables it matches compare as sets (across a change of a table's key).
    fresh_runs.py --compare-values BEFORE AFTER [--tolerance 1e-6]
        the same folders value by value: every number (a column, a number in a JSON document
        or a text file, each value of an hourly series block) within TOLERANCE relative of
        its counterpart, everything else exactly; prints the largest relative difference and
        where it is. Exit status 1 when a value is outside the tolerance or a file differs
        otherwise.
"""
import argparse
import json
import os
import re
import shutil
import sqlite3
import math
import statistics
import struct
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
    # The measured runs the program made (bench/Instructions.h, under valgrind), the
    # runs it made to find the iterations included.
    runs = re.search(r"^m44 bench measured runs: (\d+)$", r.stderr, re.M)
    if runs:
        b["measured_runs"] = int(runs.group(1))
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


def instructions(binary, case, rest=False):
    """Instructions of one run of the case's measured work, under callgrind; with `rest`,
    those of the process outside it."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "callgrind.out")
        b = run_case(["valgrind", "--tool=callgrind",
                      "--collect-atstart=" + ("yes" if rest else "no"),
                      "--callgrind-out-file=" + out, binary], case)
        total = None
        with open(out) as f:
            for line in f:
                if line.startswith(("summary:", "totals:")):
                    total = int(line.split()[1])
        if total is None:
            sys.exit("%s: callgrind wrote no total" % case)
        # The rest of the process is counted once, whatever the iterations; the measured
        # work is shared by every measured run, those Google Benchmark made before the
        # iterations it reports included.
        runs = b.get("measured_runs", b.get("iterations", 1))
        return total if rest else total / max(int(runs), 1)


# The projects sim_control_dump --unrun leaves, each by the variable that names it for the
# benchmark's FromDisk cases.
ON_DISK = {"M44K_BENCH_OFFICE5": "office5", "M44K_BENCH_DESIGN100": "design100",
           "M44K_BENCH_DESIGN300": "design300", "M44K_BENCH_DESIGN1200": "design1200",
           "M44K_BENCH_YEAR100": "year100"}


def project_on_disk(binary, names):
    """For the FromDisk cases, the projects left on disk by sim_control_dump --unrun (beside
    the benchmark program) in a temporary folder, each named by its variable (ON_DISK) unless
    every one is named already; the folder to remove afterwards, or None when none was made."""
    if all(os.environ.get(v) for v in ON_DISK) or not any(n.endswith("FromDisk") or
                                                          "FromDisk/" in n for n in names):
        return None
    folder = tempfile.mkdtemp(prefix="m44-on-disk-")
    dump = os.path.join(os.path.dirname(os.path.abspath(binary)), "sim_control_dump")
    subprocess.run([dump, "--unrun", folder], check=True)
    for variable, project in ON_DISK.items():
        os.environ.setdefault(variable, os.path.join(folder, project))
    return folder


def fmt(v, f):
    return "%s / %s / %s" % (f % min(v), f % statistics.median(v), f % max(v))


# Tables whose rows are compared as a set (sorted), not in their stored order (--unordered).
UNORDERED = None


def table_rows(con, name):
    """The rows of a table in their stored order: by rowid, or for a table without one (SQLite's
    WITHOUT ROWID) by its key, which is the order it holds them in."""
    quoted = '"%s"' % name.replace('"', '""')
    try:
        found = list(con.execute("SELECT * FROM %s ORDER BY rowid" % quoted))
    except sqlite3.OperationalError:
        found = list(con.execute("SELECT * FROM %s" % quoted))
    if UNORDERED and UNORDERED.search(name):
        found.sort(key=repr)
    return found


def rows(path):
    con = sqlite3.connect("file:%s?mode=ro" % path, uri=True)
    out = []
    for (name,) in con.execute("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"):
        out.append(("table", name))
        for row in table_rows(con, name):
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


NUMBER = re.compile(rb"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")


class Values:
    """Walks two stored results side by side, keeping the largest relative difference."""

    def __init__(self, tolerance):
        self.tolerance = tolerance
        self.largest = (0.0, "")
        self.failures = []

    def number(self, a, b, where):
        if a == b:
            return
        if isinstance(a, float) and isinstance(b, float) and math.isnan(a) and math.isnan(b):
            return
        scale = max(abs(a), abs(b))
        rel = abs(a - b) / scale if scale > 0 else 0.0
        if rel > self.largest[0]:
            self.largest = (rel, "%s: %r / %r" % (where, a, b))
        if rel > self.tolerance:
            self.failures.append("%s: %r / %r (%.3g)" % (where, a, b, rel))

    def other(self, a, b, where):
        if a != b:
            self.failures.append("%s differs" % where)

    def json(self, a, b, where):
        if isinstance(a, bool) or isinstance(b, bool) or a is None or b is None:
            return self.other(a, b, where)
        if isinstance(a, (int, float)) and isinstance(b, (int, float)):
            return self.number(a, b, where)
        if isinstance(a, dict) and isinstance(b, dict):
            if sorted(a) != sorted(b):
                return self.other(sorted(a), sorted(b), where + " (members)")
            for k in a:
                self.json(a[k], b[k], "%s.%s" % (where, k))
            return
        if isinstance(a, list) and isinstance(b, list):
            if len(a) != len(b):
                return self.other(len(a), len(b), where + " (length)")
            for i, (x, y) in enumerate(zip(a, b)):
                self.json(x, y, "%s[%d]" % (where, i))
            return
        self.other(a, b, where)

    def text(self, a, b, where):
        """Bytes compared as text: its numbers within the tolerance, the rest exactly."""
        if a == b:
            return
        for form in (json.loads,):
            try:
                return self.json(form(a), form(b), where)
            except (ValueError, UnicodeDecodeError):
                pass
        na, nb = NUMBER.findall(a), NUMBER.findall(b)
        if NUMBER.sub(b"#", a) != NUMBER.sub(b"#", b) or len(na) != len(nb):
            return self.other(a, b, where)
        for i, (x, y) in enumerate(zip(na, nb)):
            if x != y:
                self.number(float(x), float(y), "%s (number %d)" % (where, i))

    def blob(self, a, b, where):
        if a[:4] == b"M4HS" and b[:4] == b"M4HS" and len(a) == len(b) and a[:16] == b[:16]:
            n = (len(a) - 16) // 4
            fa = struct.unpack("<%df" % n, a[16:16 + 4 * n])
            fb = struct.unpack("<%df" % n, b[16:16 + 4 * n])
            for i, (x, y) in enumerate(zip(fa, fb)):
                if x != y and a[16 + 4 * i:20 + 4 * i] != b[16 + 4 * i:20 + 4 * i]:
                    self.number(x, y, "%s (value %d)" % (where, i))
            return
        if not is_text(a) or not is_text(b):
            return self.words(a, b, where)
        self.text(a, b, where)

    def words(self, a, b, where):
        """A binary record file without a description of its own (the design result file):
        word by word, a word that differs read as a single-precision number on both sides."""
        if len(a) != len(b):
            return self.other(len(a), len(b), where + " (size)")
        n = len(a) // 4
        fa = struct.unpack("<%df" % n, a[:4 * n])
        fb = struct.unpack("<%df" % n, b[:4 * n])
        for i, (x, y) in enumerate(zip(fa, fb)):
            if a[4 * i:4 * i + 4] != b[4 * i:4 * i + 4]:
                if math.isfinite(x) and math.isfinite(y):
                    self.number(x, y, "%s (word %d)" % (where, i))
                else:
                    self.other(x, y, "%s (word %d)" % (where, i))
        self.other(a[4 * n:], b[4 * n:], where + " (tail)")

    def value(self, a, b, where):
        if isinstance(a, bytes) and isinstance(b, bytes):
            return self.blob(a, b, where)
        if isinstance(a, str) and isinstance(b, str):
            return self.text(a.encode(), b.encode(), where)
        if isinstance(a, (int, float)) and isinstance(b, (int, float)):
            return self.number(a, b, where)
        self.other(a, b, where)


def is_text(data):
    try:
        data.decode("utf-8")
    except UnicodeDecodeError:
        return False
    return b"\0" not in data


def raw_rows(path):
    con = sqlite3.connect("file:%s?mode=ro" % path, uri=True)
    out = {}
    for (name,) in con.execute("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"):
        out[name] = table_rows(con, name)
    con.close()
    return out


def compare_values(before, after, tolerance):
    def files(root):
        found = set()
        for d, _, names in os.walk(root):
            for n in names:
                if not n.endswith(("-journal", "-wal", "-shm")):
                    found.add(os.path.relpath(os.path.join(d, n), root))
        return found

    v = Values(tolerance)
    a, b = files(before), files(after)
    for f in sorted(a ^ b):
        v.failures.append("only in %s: %s" % (before if f in a else after, f))
    count = 0
    for f in sorted(a & b):
        pa, pb = os.path.join(before, f), os.path.join(after, f)
        count += 1
        if is_sqlite(pa) and is_sqlite(pb):
            ra, rb = raw_rows(pa), raw_rows(pb)
            if sorted(ra) != sorted(rb):
                v.other(sorted(ra), sorted(rb), f + " (tables)")
                continue
            for t in ra:
                if len(ra[t]) != len(rb[t]):
                    v.other(len(ra[t]), len(rb[t]), "%s %s (rows)" % (f, t))
                    continue
                for i, (x, y) in enumerate(zip(ra[t], rb[t])):
                    for c, (p, q) in enumerate(zip(x, y)):
                        v.value(p, q, "%s %s row %d column %d" % (f, t, i, c))
        else:
            with open(pa, "rb") as fa, open(pb, "rb") as fb:
                v.blob(fa.read(), fb.read(), f)
    for line in v.failures[:40]:
        print(line)
    print("%d files compared, %d values outside %g relative; largest relative difference %.3g%s"
          % (count, len(v.failures), tolerance, v.largest[0],
             " (%s)" % v.largest[1] if v.largest[1] else ""))
    return 1 if v.failures else 0


def main():
    p = argparse.ArgumentParser()
    p.add_argument("binary", nargs="?")
    p.add_argument("--runs", type=int, default=5)
    p.add_argument("--filter", default=".")
    p.add_argument("--compare", nargs=2, metavar=("BEFORE", "AFTER"))
    p.add_argument("--compare-values", nargs=2, metavar=("BEFORE", "AFTER"))
    p.add_argument("--tolerance", type=float, default=1e-6)
    p.add_argument("--callgrind", action="store_true")
    p.add_argument("--once", action="store_true",
                   help="every case once in one process; exit status 1 on an error")
    p.add_argument("--whole", action="store_true",
                   help="with --callgrind, the whole process as well as the measured work")
    p.add_argument("--unordered", metavar="REGEX",
                   help="tables whose rows compare as a set, e.g. across a change of their key")
    a = p.parse_args()
    if a.unordered:
        global UNORDERED
        UNORDERED = re.compile(a.unordered)
    if a.compare:
        sys.exit(compare(*a.compare))
    if a.compare_values:
        sys.exit(compare_values(*a.compare_values, a.tolerance))
    if not a.binary:
        p.error("name a benchmark program")
    names = cases(a.binary, a.filter)
    left = project_on_disk(a.binary, names)
    try:
        if a.once:
            sys.exit(run_once(a.binary, a.filter))
        run_cases(a, names)
    finally:
        if left:
            shutil.rmtree(left, ignore_errors=True)


def run_once(binary, pattern):
    r = subprocess.run([binary, "--benchmark_filter=" + pattern, "--benchmark_min_time=0",
                        "--benchmark_format=json"], capture_output=True, text=True)
    if r.returncode != 0:
        print("%s failed (exit status %d):\n%s" % (binary, r.returncode, r.stderr))
        return 1
    failed = 0
    for b in json.loads(r.stdout)["benchmarks"]:
        if b.get("error_occurred"):
            print("%s: %s" % (b["name"], b.get("error_message")))
            failed += 1
        else:
            print("%s: ran" % b["name"])
    return 1 if failed else 0


def run_cases(a, names):
    for case in names:
        if a.callgrind:
            measured = instructions(a.binary, case)
            if not a.whole:
                print("%-24s %.1f M instructions a run" % (case, measured / 1e6), flush=True)
                continue
            rest = instructions(a.binary, case, rest=True)
            print("%-24s %.1f M instructions a run measured, %.1f M the rest of the process, "
                  "%.1f M the whole process" % (case, measured / 1e6, rest / 1e6,
                                                 (measured + rest) / 1e6), flush=True)
            continue
        cpu, wall, peak = measure(a.binary, case, a.runs)
        print("%-24s CPU ms %s   wall ms %s   peak MB %s   (min / median / max of %d fresh "
              "processes)" % (case, fmt(cpu, "%.1f"), fmt(wall, "%.1f"), fmt(peak, "%.1f"),
                              a.runs), flush=True)


if __name__ == "__main__":
    main()
