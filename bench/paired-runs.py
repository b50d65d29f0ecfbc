#!/usr/bin/env python3
"""Runs two or more builds of kalvoraw in turn on the same data, so that the load of a shared
machine falls on all of them alike, and prints the median wall-clock and CPU time of each.

    bench/paired-runs.py N DATA PROGRAM... -- ARGUMENTS...
    bench/paired-runs.py 21 build/data /tmp/kalvoraw-before build/kalvoraw -- \\
        --von 01.01.2023 --bis 31.12.2023 --json --rubrik alle

DATA is used as it is (build its indexes first with one run); output goes to /dev/null.
"""
import os
import statistics
import sys
import time


def main():
    if len(sys.argv) < 5 or "--" not in sys.argv:
        sys.exit(__doc__)
    rounds = int(sys.argv[1])
    data = sys.argv[2]
    rest = sys.argv[3:]
    split = rest.index("--")
    programs, arguments = rest[:split], rest[split + 1:]
    env = dict(os.environ, KALVORA_DIR=data)
    null = os.open(os.devnull, os.O_WRONLY)
    wall = {p: [] for p in programs}
    cpu = {p: [] for p in programs}
    for _ in range(rounds):
        for p in programs:
            start = time.perf_counter()
            pid = os.posix_spawn(p, [p] + arguments, env,
                                 file_actions=[(os.POSIX_SPAWN_DUP2, null, 1), (os.POSIX_SPAWN_DUP2, null, 2)])
            _, status, usage = os.wait4(pid, 0)
            wall[p].append((time.perf_counter() - start) * 1000)
            cpu[p].append((usage.ru_utime + usage.ru_stime) * 1000)
            if status != 0:
                sys.exit(f"{p} failed")
    for p in programs:
        print(f"{p:40s} wall median {statistics.median(wall[p]):7.1f} ms (min {min(wall[p]):6.1f})"
              f"  cpu median {statistics.median(cpu[p]):7.1f} ms")
    print("load average", " ".join(open("/proc/loadavg").read().split()[:3]))


if __name__ == "__main__":
    main()
