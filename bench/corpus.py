#!/usr/bin/env python3
"""Runs ovrin on a corpus of ARI problems and reports, per problem and in
total, the answer, the wall time, ovrin's own CPU time and its peak memory.

ovrin starts one z3 process per candidate and never waits for it, so the
resource usage that wait4() reports for ovrin is ovrin's alone: the solvers'
time is not in it. Each run gets its own process group, which is killed when
the run ends or times out, so no solver outlives its run.

A YES on a problem marked "@expected NO" is a soundness bug: it is reported
loudly and makes the script exit with status 2.

Usage: bench/corpus.py [--ovrin build/ovrin] [--timeout 60] [--order TEXT]
                       [--jobs N] [PATH ...]
PATH is a problem file or a directory searched for *.ari (default: the shared
corpus). With --jobs > 1 runs share the machine and their times grow.
"""

import argparse
import concurrent.futures
import os
import re
import signal
import statistics
import sys
import tempfile
import threading
import time
from dataclasses import dataclass

# The shared corpus sits next to the checkout.
DEFAULT_CORPUS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "shared", "corpus"))


@dataclass
class Run:
    path: str
    expected: str
    answer: str  # YES, MAYBE, ERROR, TIMEOUT
    detail: str  # first line of standard error for errors
    wall: float  # seconds
    cpu: float  # ovrin's user + system seconds
    rss_mb: float  # ovrin's peak resident memory

    @property
    def fraction(self):
        return self.cpu / self.wall if self.wall > 0 else 0.0

    @property
    def unsound(self):
        return self.answer == "YES" and self.expected == "NO"


def expected_answer(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = re.match(r"\s*;\s*@expected\s+(\S+)", line)
            if m:
                return m.group(1)
    return "?"


# Process groups of the runs under way, killed when the script is stopped.
active = set()
active_lock = threading.Lock()


def stop(signum, frame):
    with active_lock:
        for pid in active:
            kill_group(pid)
    sys.exit(128 + signum)


def kill_group(pid):
    try:
        os.killpg(pid, signal.SIGKILL)
    except (ProcessLookupError, PermissionError):
        pass


def run_one(ovrin, order, timeout, path):
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        argv = [ovrin] + (["-o", order] if order is not None else []) + [path]
        actions = [
            (os.POSIX_SPAWN_OPEN, 0, "/dev/null", os.O_RDONLY, 0),
            (os.POSIX_SPAWN_DUP2, out.fileno(), 1),
            (os.POSIX_SPAWN_DUP2, err.fileno(), 2),
        ]
        start = time.monotonic()
        # setsid: ovrin leads a new process group that its solvers join.
        with active_lock:
            pid = os.posix_spawn(ovrin, argv, os.environ, file_actions=actions, setsid=True)
            active.add(pid)
        timed_out = threading.Event()

        def expire():
            timed_out.set()
            kill_group(pid)

        timer = threading.Timer(timeout, expire)
        timer.start()
        _, status, usage = os.wait4(pid, 0)
        wall = time.monotonic() - start
        timer.cancel()
        with active_lock:
            kill_group(pid)  # solvers still running after ovrin ended
            active.discard(pid)

        out.seek(0)
        err.seek(0)
        stdout = out.read().decode("utf-8", "replace")
        stderr = err.read().decode("utf-8", "replace")

    first = stdout.split("\n", 1)[0]
    detail = ""
    if timed_out.is_set():
        answer = "TIMEOUT"
    elif os.waitstatus_to_exitcode(status) == 0 and first in ("YES", "MAYBE"):
        answer = first
    else:
        answer = "ERROR"
        detail = (stderr.strip().split("\n", 1)[0] or f"exit {os.waitstatus_to_exitcode(status)}")[:100]
    return Run(path, expected_answer(path), answer, detail, wall, usage.ru_utime + usage.ru_stime,
               usage.ru_maxrss / 1024.0)


def problems(paths):
    found = []
    for p in paths:
        if os.path.isdir(p):
            for root, _, files in os.walk(p):
                found.extend(os.path.join(root, f) for f in files if f.endswith(".ari"))
        else:
            found.append(p)
    return sorted(found)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--ovrin", default=os.path.join(os.path.dirname(__file__), "..", "build", "ovrin"))
    parser.add_argument("--timeout", type=float, default=60.0, help="seconds per problem (default 60)")
    parser.add_argument("--order", default=None, help="order configuration (default: ovrin's own)")
    parser.add_argument("--jobs", type=int, default=1, help="problems run at once (default 1)")
    parser.add_argument("paths", nargs="*", default=[DEFAULT_CORPUS])
    args = parser.parse_args()

    for p in args.paths:
        if not os.path.exists(p):
            parser.error(f"no such file or directory: {p}")
    signal.signal(signal.SIGINT, stop)
    signal.signal(signal.SIGTERM, stop)

    ovrin = os.path.abspath(args.ovrin)
    files = problems(args.paths)
    common = os.path.commonpath(files) if len(files) > 1 else os.path.dirname(files[0]) if files else ""

    print(f"{'problem':<60} {'expected':>8} {'answer':>7} {'wall s':>8} {'cpu s':>7} {'cpu %':>6} {'MB':>6}")
    runs = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = [pool.submit(run_one, ovrin, args.order, args.timeout, f) for f in files]
        for future in futures:
            r = future.result()
            runs.append(r)
            name = os.path.relpath(r.path, common) if common else r.path
            line = (f"{name:<60} {r.expected:>8} {r.answer:>7} {r.wall:8.2f} {r.cpu:7.2f} "
                    f"{100 * r.fraction:6.1f} {r.rss_mb:6.0f}")
            if r.detail:
                line += f"  {r.detail}"
            if r.unsound:
                line += "  <<<<<<<<<< SOUNDNESS BUG: YES on a problem expected NO"
            print(line, flush=True)

    if not runs:
        print("no problems found")
        return 1
    count = {a: sum(1 for r in runs if r.answer == a) for a in ("YES", "MAYBE", "ERROR", "TIMEOUT")}
    wall = sum(r.wall for r in runs)
    cpu = sum(r.cpu for r in runs)
    peak = max(runs, key=lambda r: r.rss_mb)
    slowest = sorted(runs, key=lambda r: r.wall, reverse=True)[:5]
    print()
    print(f"problems: {len(runs)}   " + "   ".join(f"{a}: {n}" for a, n in count.items()))
    print(f"wall time: {wall:.1f} s   ovrin CPU: {cpu:.1f} s   ovrin CPU / wall: {100 * cpu / wall:.1f} %   "
          f"median per problem: {100 * statistics.median(r.fraction for r in runs):.1f} %")
    print(f"peak memory: {peak.rss_mb:.0f} MB ({os.path.relpath(peak.path, common) if common else peak.path})")
    print("slowest:")
    for r in slowest:
        print(f"  {os.path.relpath(r.path, common) if common else r.path}: {r.answer}, wall {r.wall:.2f} s, "
              f"ovrin CPU {r.cpu:.2f} s ({100 * r.fraction:.1f} %), {r.rss_mb:.0f} MB")
    unsound = [r for r in runs if r.unsound]
    if unsound:
        print()
        print("!" * 78)
        print(f"SOUNDNESS BUG: YES on {len(unsound)} problem(s) expected NO:")
        for r in unsound:
            print(f"  {r.path}")
        print("!" * 78)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
