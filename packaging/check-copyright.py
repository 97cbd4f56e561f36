#!/usr/bin/python3
# debian/copyright covers the whole tree: every file of it (git's list, or every file but the build
# directories outside a git checkout) falls under a Files paragraph, the last one that matches, as
# the copyright format says; every paragraph is the last match of some file, so none is stale or
# hidden by a later one; and every licence named has its text.
# Usage: check-copyright.py [TREE]   (TREE: the tree this script is in unless given)
import os
import re
import subprocess
import sys


def paragraphs(text):
    """The paragraphs of a deb822 file, each a dict of field to value (continuation lines joined)."""
    found, fields, name = [], {}, None
    for line in text.splitlines() + [""]:
        if not line.strip():
            if fields:
                found.append(fields)
            fields, name = {}, None
        elif line[0] in " \t":
            if name is None:
                sys.exit(f"a continuation line outside any field: {line!r}")
            fields[name] += "\n" + line.strip()
        elif not line.startswith("#"):
            name, _, value = line.partition(":")
            fields[name] = value.strip()
    return found


def pattern_regex(pattern):
    """A Files pattern as a regular expression: * is any text, / included, ? any one character,
    and a backslash takes the next character as it is."""
    out, k = "", 0
    while k < len(pattern):
        c = pattern[k]
        if c == "\\" and k + 1 < len(pattern):
            out += re.escape(pattern[k + 1])
            k += 1
        elif c == "*":
            out += ".*"
        elif c == "?":
            out += "."
        else:
            out += re.escape(c)
        k += 1
    return re.compile(out + r"\Z", re.DOTALL)


def tree_files(root):
    try:
        listed = subprocess.run(["git", "-C", root, "ls-files", "-z"], check=True, capture_output=True).stdout
        return [p for p in listed.decode().split("\0") if p]
    except (OSError, subprocess.CalledProcessError):
        files = []
        for top, dirs, names in os.walk(root):
            dirs[:] = [d for d in dirs if d != ".git" and not (top == root and d.startswith("build"))]
            files += [os.path.relpath(os.path.join(top, n), root) for n in names]
        return files


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    with open(os.path.join(root, "debian", "copyright"), encoding="utf-8") as f:
        paras = paragraphs(f.read())
    header, rest = paras[0], paras[1:]
    if not header.get("Format", "").startswith("https://www.debian.org/doc/packaging-manuals/copyright-format/1.0"):
        sys.exit("debian/copyright does not open with the copyright format's header")
    files_paras = [p for p in rest if "Files" in p]
    texts = {p["License"].split("\n")[0].strip() for p in rest if "Files" not in p and "License" in p}

    problems = []
    for p in files_paras:
        for field in ("Copyright", "License"):
            if not p.get(field):
                problems.append(f"the paragraph for {p['Files']!r} has no {field}")
        name, _, text = p.get("License", "").partition("\n")
        if name and not text and name.strip() not in texts:
            problems.append(f"the licence {name.strip()!r} of {p['Files']!r} has no text")

    rules = [(pattern, pattern_regex(pattern), n) for n, p in enumerate(files_paras) for pattern in p["Files"].split()]
    last_match = {n: 0 for n in range(len(files_paras))}
    files = tree_files(root)
    for path in files:
        matches = [n for _, regex, n in rules if regex.match(path)]
        if not matches:
            problems.append(f"{path} is under no Files paragraph")
        else:
            last_match[max(matches)] += 1
    for n, count in last_match.items():
        if count == 0:
            problems.append(f"the paragraph for {files_paras[n]['Files']!r} is the last match of no file")

    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        sys.exit(1)
    for n, p in enumerate(files_paras):
        print(f"{last_match[n]:4} files under {p['Files']!r} ({p['License'].split(chr(10))[0]})")
    print(f"debian/copyright covers all {len(files)} files")


main()
