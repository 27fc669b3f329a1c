#!/usr/bin/env python3
"""Sums up rounds of key_cost.py lines, each led by the program's name, as medians of the
rounds and our ratio to each peer:  NAME cpu_us X (..)  latency_ms Y (..)  bytes Z  n N
Usage: ... | summary.py [OURS]      (OURS: the name of our lines, default "ours")
"""
import statistics
import sys


def main():
    ours = sys.argv[1] if len(sys.argv) > 1 else "ours"
    rows = {}
    for line in sys.stdin:
        f = line.split()
        if len(f) < 9 or f[1] != "cpu_us":
            continue
        rows.setdefault(f[0], []).append((float(f[2]), float(f[5]), float(f[8])))
    med = {name: [statistics.median(x[i] for x in runs) for i in range(3)] for name, runs in rows.items()}
    print(f"{'program':<9} {'cpu us':>10} {'latency ms':>11} {'bytes':>7} {'rounds':>7} {'ours/it cpu':>12} {'ours/it lat':>12}")
    for name, (cpu, lat, nbytes) in med.items():
        o = med.get(ours, [0, 0, 0])
        rc = o[0] / cpu if cpu else 0
        rl = o[1] / lat if lat else 0
        print(f"{name:<9} {cpu:>10.1f} {lat:>11.3f} {int(nbytes):>7} {len(rows[name]):>7} {rc:>12.2f} {rl:>12.2f}")


if __name__ == "__main__":
    main()
