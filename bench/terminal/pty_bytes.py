#!/usr/bin/env python3
"""Counts the bytes a terminal program writes, step by step, through a pseudo-terminal.

Usage: pty_bytes.py COLS ROWS STEPS -- PROGRAM ARGS...
STEPS is a comma-separated list of NAME=KEYS; KEYS uses \\t, \\r, \\e escapes and may be empty for
the first step (the program's first frame). After the last step the bytes until the program ends
are counted as "exit". Prints one line per step: NAME BYTES. With PTY_BYTES_LOG=DIR the bytes of
each step are also written to DIR/NAME.bytes.
"""
import os
import pty
import select
import struct
import sys
import termios
import fcntl
import time

QUIET = 0.4      # seconds without output that end a step
LONGEST = 10.0   # seconds a step may take at most


def read_until_quiet(fd, log=None):
    got = 0
    start = time.monotonic()
    last = start
    while True:
        now = time.monotonic()
        if now - last >= QUIET or now - start >= LONGEST:
            return got, False
        r, _, _ = select.select([fd], [], [], QUIET - (now - last))
        if not r:
            continue
        try:
            data = os.read(fd, 65536)
        except OSError:
            return got, True
        if not data:
            return got, True
        got += len(data)
        if log is not None:
            log.write(data)
        last = time.monotonic()


def main():
    argv = sys.argv[1:]
    sep = argv.index("--")
    cols, rows, steps = int(argv[0]), int(argv[1]), argv[2]
    program = argv[sep + 1:]
    plan = []
    for item in steps.split(","):
        name, _, keys = item.partition("=")
        keys = keys.replace("\\e", "\x1b").replace("\\t", "\t").replace("\\r", "\r")
        plan.append((name, keys.encode()))
    pid, fd = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
        os.execvp(program[0], program)
    ended = False
    logdir = os.environ.get("PTY_BYTES_LOG")
    for name, keys in plan:
        if keys:
            os.write(fd, keys)
        log = open(os.path.join(logdir, name + ".bytes"), "wb") if logdir else None
        got, ended = read_until_quiet(fd, log)
        if log is not None:
            log.close()
        print(f"{name} {got}")
        if ended:
            break
    rest = 0
    while not ended:
        got, ended = read_until_quiet(fd)
        rest += got
        if got == 0 and not ended:
            break
    print(f"exit {rest}")
    try:
        os.kill(pid, 9)
    except ProcessLookupError:
        pass
    os.waitpid(pid, 0)


if __name__ == "__main__":
    main()
