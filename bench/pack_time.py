#!/usr/bin/env python3
"""ebook-pack build of a real site against chmcmd (Free Pascal's CHM compiler)
on the same files, from a project listing them: wall and CPU time and peak
memory, medians of alternated runs after one warm-up pair. Goals: ebook-pack
at most 0.10 times chmcmd's wall time, 0.25 times its CPU time, and no more
memory. Then the book's size against the same entries each deflated by zlib
at level 9, entry framing included: at most 0.965 times. Every entry is
inflated by plain zlib on the way, which must take it.

  pack_time.py EBOOK_PACK READER SITE [--runs N]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import zlib

GOALS = {"wall": 0.10, "CPU": 0.25, "memory": 1.00}
SIZE_GOAL = 0.965
START, TERMINATOR, END = b"#1!#", b"\xb6", b"!2!#"


def timed(command, cwd):
    """Wall and CPU seconds and peak memory (bytes) of one run of `command`;
    it must succeed."""
    start = time.monotonic()
    process = subprocess.Popen(command, cwd=cwd, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.monotonic() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"pack_time: {command[0]} failed")
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss * 1024


def entry_sizes(book, reader):
    """The entries' bytes as built and as zlib level 9 would make them, both
    with their framing: marker, name, terminator, end marker and name again."""
    data = memoryview(open(book, "rb").read())
    at = os.path.getsize(reader)
    ours = level9 = 0
    while at < len(data):
        if data[at:at + 4] != START:
            raise SystemExit(f"pack_time: no entry at byte {at} of the book")
        name_end = at + bytes(data[at:at + 300]).index(TERMINATOR)
        name = bytes(data[at + 4:name_end])
        inflater = zlib.decompressobj()
        content = inflater.decompress(data[name_end + 1:])
        if not inflater.eof or not inflater.unused_data.startswith(END + name):
            raise SystemExit(f"pack_time: plain zlib cannot inflate {name!r}")
        stream = len(data) - (name_end + 1) - len(inflater.unused_data)
        framing = len(START) + len(name) + len(TERMINATOR) + len(END) + len(name)
        ours += stream + framing
        level9 += len(zlib.compress(content, 9)) + framing
        at = name_end + 1 + stream + len(END) + len(name)
    return ours, level9


def main():
    args = sys.argv[1:]
    runs = 3
    if "--runs" in args:
        at = args.index("--runs")
        runs = int(args[at + 1])
        del args[at:at + 2]
    pack, reader, site = (os.path.realpath(a) for a in args[:3])
    work = tempfile.mkdtemp(prefix="kelvra-pack-time.", dir="/dev/shm")
    try:
        # chmcmd reads the files named in its project beside the project file.
        files = os.path.join(work, "site")
        shutil.copytree(site, files, symlinks=False)
        names = sorted(os.path.relpath(os.path.join(d, f), files)
                       for d, _, fs in os.walk(files) for f in fs)
        with open(os.path.join(files, "site.hhp"), "w") as project:
            project.write(f"[OPTIONS]\nCompiled file={work}/site.chm\nTitle=site\n"
                          "Default topic=index.html\n\n[FILES]\n" + "\n".join(names) + "\n")
        ours = [pack, "build", "--follow-outside-links", "--reader", reader,
                "--exclude", "site.hhp", "--out", os.path.join(work, "book"), files]
        theirs = ["chmcmd", "site.hhp"]
        timed(ours, work), timed(theirs, files)
        a, b = [], []
        for _ in range(runs):
            a.append(timed(ours, work))
            b.append(timed(theirs, files))
        for i, what in enumerate(("wall", "CPU", "memory")):
            mine = statistics.median(t[i] for t in a)
            bound = statistics.median(t[i] for t in b)
            ratio = mine / bound
            scale, unit = (1 / 2**20, "MiB") if what == "memory" else (1e3, "ms ")
            goal = GOALS[what]
            print(f"{'pack: ebook-pack build, ' + what:34} {mine * scale:10.1f} {unit}   "
                  f"{'chmcmd, same files':34} {bound * scale:10.1f} {unit}   ratio {ratio:5.2f}   "
                  f"goal <= {goal:.2f}  {'met' if ratio <= goal else 'NOT MET'}")
        print(f"    ({len(names)} files, book {os.path.getsize(os.path.join(work, 'book')) / 1e6:.1f} MB, "
              f"CHM {os.path.getsize(os.path.join(work, 'site.chm')) / 1e6:.1f} MB; "
              f"medians of {runs} alternated runs)")
        ours, level9 = entry_sizes(os.path.join(work, "book"), reader)
        ratio = ours / level9
        print(f"{'size: book entries':34} {ours / 1e6:10.3f} MB   {'zlib -9 one by one':34} "
              f"{level9 / 1e6:10.3f} MB   ratio {ratio:6.4f}  goal <= {SIZE_GOAL:.3f} "
              f"{'met' if ratio <= SIZE_GOAL else 'NOT MET'}")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
