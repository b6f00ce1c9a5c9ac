#!/usr/bin/env python3
"""Fails when a library includes or links a folder above it.

The allowed graph is the table below: each source folder and the folders it
may use (its own folder always). Every `#include "folder/..."` in a folder's
sources and every library named on its target_link_libraries lines (and the
reader's LIBRARIES list) must stand in its row. A library belongs to the
folder whose CMakeLists.txt adds it. Tests, benchmarks and fuzzers may use
what they test and are not checked.

    LayerCheck.py [source root]
"""
import pathlib
import re
import sys

# folder -> the folders it may include and link, lowest first.
ALLOWED = {
    "sys": [],
    "format": ["sys"],
    "archive": ["format", "sys"],
    "book": ["archive", "format", "sys"],
    "ui": ["format", "sys"],
    # ui only for the Windows COM handler built into the library: it starts
    # and ends with the application object and hands pages over in a stream.
    "delivery": ["book", "archive", "ui", "format", "sys"],
    "tools": ["book", "archive", "format", "sys"],
    "window": ["delivery", "book", "ui", "archive", "format", "sys"],
    # The native backends of ui/ and sys/, the browser and the page scheme.
    "platform": ["delivery", "book", "ui", "archive", "format", "sys"],
    "app": ["window", "platform", "delivery", "book", "ui", "archive", "format", "sys"],
}

SOURCE_SUFFIXES = {".h", ".cpp", ".inc"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"(([A-Za-z0-9_]+)/[^"]*)"', re.MULTILINE)
ADD_LIBRARY = re.compile(r"\badd_library\s*\(\s*([A-Za-z0-9_]+)")
LINK_LINE = re.compile(r"\b(?:target_link_libraries|kelvra_add_whole_program)\s*\(([^)]*)\)")


def cmake_files(root, folder):
    return sorted((root / folder).rglob("CMakeLists.txt"))


def library_owners(root):
    owners = {}
    for folder in ALLOWED:
        for cmake in cmake_files(root, folder):
            for name in ADD_LIBRARY.findall(cmake.read_text()):
                owners[name] = folder
    return owners


def include_violations(root):
    for folder, allowed in ALLOWED.items():
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            text = path.read_text(errors="replace")
            for header, used in INCLUDE.findall(text):
                if used in ALLOWED and used != folder and used not in allowed:
                    yield f"{path.relative_to(root)}: includes {header}"


def link_violations(root, owners):
    for folder, allowed in ALLOWED.items():
        for cmake in cmake_files(root, folder):
            for line in LINK_LINE.findall(cmake.read_text()):
                for token in line.split():
                    used = owners.get(token)
                    if used and used != folder and used not in allowed:
                        yield f"{cmake.relative_to(root)}: links {token} ({used}/)"


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    problems = list(include_violations(root)) + list(link_violations(root, library_owners(root)))
    for problem in problems:
        folder = problem.split("/", 1)[0]
        print(f"{problem}, above {folder}/ (it may use: {', '.join(ALLOWED[folder]) or 'nothing'})")
    if problems:
        print(f"{len(problems)} use(s) of a folder above; the allowed graph is in {__file__}")
        return 1
    print(f"every folder uses only what stands below it ({len(ALLOWED)} folders checked)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
