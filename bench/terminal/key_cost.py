#!/usr/bin/env python3
"""Times keys in a terminal program through a pseudo-terminal: CPU, latency and bytes per key.

Usage: key_cost.py [options] -- PROGRAM ARGS...
  --size COLSxROWS   terminal size (80x25)
  --setup KEYS       keys sent once after the first frame, each comma-separated step waited out
  --key KEYS         the keys that are measured (one sample per sending)
  --reset KEYS       keys sent after each sample and not measured (comma-separated steps)
  --count N          samples (50)
  --first N          instead: starts the program N times and measures its first frame
  --quiet SECONDS    output pause that ends a step (0.05)
  --end KEYS         keys that end the program after the samples (otherwise it is killed)
KEYS take \\t, \\r, \\e and \\xHH escapes. CPU is the program's time on a processor (all its
threads, from /proc/PID/task/*/schedstat, or its rusage once it has ended); latency is from the
key written to the last byte before the pause. Prints medians and the spread:
  cpu_us MEDIAN (MIN..MAX)  latency_ms MEDIAN (MIN..MAX)  bytes MEDIAN  n N
"""
import fcntl
import os
import pty
import re
import resource
import select
import statistics
import struct
import sys
import termios
import time

LONGEST = 20.0  # seconds a step may take at most


def keys_of(text):
    text = text.replace("\\e", "\x1b").replace("\\t", "\t").replace("\\r", "\r")
    return re.sub(r"\\x([0-9a-fA-F]{2})", lambda m: chr(int(m.group(1), 16)), text).encode("latin-1")


def cpu_ns(pid):
    total = 0
    try:
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
    except (FileNotFoundError, ProcessLookupError):
        return None
    return total


class Program:
    def __init__(self, argv, cols, rows):
        self.start = time.monotonic()
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
            os.execvp(argv[0], argv)
        self.ended = False
        self.rusage = None

    def read_until_quiet(self, quiet):
        """Returns (bytes, time of the last byte)."""
        got, last = 0, None
        start = time.monotonic()
        mark = start
        while not self.ended:
            now = time.monotonic()
            if now - mark >= quiet or now - start >= LONGEST:
                break
            r, _, _ = select.select([self.fd], [], [], quiet - (now - mark))
            if not r:
                continue
            try:
                data = os.read(self.fd, 1 << 16)
            except OSError:
                data = b""
            if not data:
                self.ended = True
                break
            got += len(data)
            last = mark = time.monotonic()
        return got, last

    def step(self, keys, quiet):
        for part in keys.split(b","):
            if part:
                os.write(self.fd, part)
            self.read_until_quiet(quiet)

    def stop(self, end=b""):
        if end and not self.ended:
            self.step(end, 0.3)
            deadline = time.monotonic() + 5
            while time.monotonic() < deadline and not self.ended:
                self.read_until_quiet(0.2)
        try:
            os.kill(self.pid, 9)
        except ProcessLookupError:
            pass
        _, _, self.rusage = os.wait4(self.pid, 0)
        os.close(self.fd)


def summary(cpu, lat, nbytes):
    def fmt(xs, scale, digits):
        xs = [x * scale for x in xs]
        return f"{statistics.median(xs):.{digits}f} ({min(xs):.{digits}f}..{max(xs):.{digits}f})"
    return (f"cpu_us {fmt(cpu, 1e-3, 1)}  latency_ms {fmt(lat, 1e3, 3)}  "
            f"bytes {int(statistics.median(nbytes))}  n {len(cpu)}")


def main():
    argv = sys.argv[1:]
    sep = argv.index("--")
    opts, program = argv[:sep], argv[sep + 1:]
    o = {"--size": "80x25", "--setup": "", "--key": "\\t", "--reset": "", "--count": "50", "--first": "0",
         "--quiet": "0.05", "--end": ""}
    for i in range(0, len(opts), 2):
        o[opts[i]] = opts[i + 1]
    cols, rows = (int(x) for x in o["--size"].split("x"))
    quiet = float(o["--quiet"])
    cpu, lat, nbytes = [], [], []
    if int(o["--first"]) > 0:
        for _ in range(int(o["--first"])):
            p = Program(program, cols, rows)
            got, last = p.read_until_quiet(max(quiet, 0.3))
            used = cpu_ns(p.pid) if not p.ended else None
            p.stop()
            if used is None:
                used = int((p.rusage.ru_utime + p.rusage.ru_stime) * 1e9)
            cpu.append(used)
            lat.append((last or time.monotonic()) - p.start)
            nbytes.append(got)
        print(summary(cpu, lat, nbytes))
        return
    p = Program(program, cols, rows)
    p.read_until_quiet(max(quiet, 0.5))
    p.step(keys_of(o["--setup"]), max(quiet, 0.2))
    key, reset = keys_of(o["--key"]), keys_of(o["--reset"])
    for _ in range(int(o["--count"])):
        before = cpu_ns(p.pid)
        sent = time.monotonic()
        os.write(p.fd, key)
        got, last = p.read_until_quiet(quiet)
        after = cpu_ns(p.pid)
        if p.ended or before is None or after is None:
            break
        cpu.append(after - before)
        lat.append((last or sent) - sent)
        nbytes.append(got)
        if reset:
            p.step(reset, quiet)
    p.stop(keys_of(o["--end"]))
    if not cpu:
        sys.exit("the program ended before a sample was taken")
    print(summary(cpu, lat, nbytes))


if __name__ == "__main__":
    main()
