#!/usr/bin/env python3
"""The first page of a big book: wall time from the start of the Linux reader
until its web view has loaded the home page of a generated protocol-mode book,
against a plain WebKitGTK view (plain_view) that serves the same page from
memory. Medians of alternated runs after one warm-up pair; run on an X display
(tests/e2e/with-display).

  first_page.py READER EBOOK_PACK MAKE_BENCH_BOOK PLAIN_VIEW [--runs N] [MB:GOAL ...]
"""
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time


def time_to_line(command, env, line, timeout=120):
    """Seconds from starting `command` until it prints a line that begins with
    `line`; then ends it."""
    start = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        for text in process.stdout:
            if text.decode(errors="replace").startswith(line):
                return time.monotonic() - start
            if time.monotonic() - start > timeout:
                break
        raise SystemExit(f"first_page: {command[0]} never printed {line!r}")
    finally:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()


def main():
    args = sys.argv[1:]
    runs = 7
    if "--runs" in args:
        at = args.index("--runs")
        runs = int(args[at + 1])
        del args[at:at + 2]
    reader, pack, make, plain = (os.path.realpath(a) for a in args[:4])
    sizes = [(int(m), float(g)) for m, g in (a.split(":") for a in args[4:])] or [(60, 1.1), (600, 1.3)]
    work = tempfile.mkdtemp(prefix="kelvra-first-page.", dir="/dev/shm")
    met = True
    try:
        env = dict(os.environ, HOME=work, KELVRA_BENCH_PAGE_SHOWN="1")
        for megabytes, goal in sizes:
            book = os.path.join(work, "book")
            page = os.path.join(work, "INDEX.HTM")
            subprocess.run([make, book, str(megabytes * 5000 // 60), str(megabytes),
                            "--reader", reader, "--protocol-mode"], check=True)
            os.chmod(book, 0o755)
            with open(page, "wb") as out:
                subprocess.run([pack, "cat", book, "INDEX.HTM"], stdout=out, check=True)
            measured = lambda: time_to_line([book], env, "page shown kelvra:")
            bound = lambda: time_to_line([plain, page], env, "page shown plain:")
            measured(), bound()
            a, b = [], []
            for _ in range(runs):
                a.append(measured())
                b.append(bound())
            ratio = statistics.median(a) / statistics.median(b)
            met = met and ratio <= goal
            print(f"{'first page: ' + str(os.path.getsize(book) // 1000000) + ' MB book':30} "
                  f"{statistics.median(a) * 1e3:10.1f} ms   {'plain WebKitGTK view, same page':34} "
                  f"{statistics.median(b) * 1e3:10.1f} ms   ratio {ratio:5.2f}   goal <= {goal:.2f}  "
                  f"{'met' if ratio <= goal else 'NOT MET'}", flush=True)
            os.remove(book)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"    (wall time to the loaded home page, medians of {runs} alternated runs)")
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
