#!/usr/bin/env python3
"""Runs one planhost script the way a user would and compares its transcript.

The script tests/e2e/NAME.hvs runs in a fresh temporary home folder, which is
also the working folder: the home gets a copy of tests/e2e/data/ (as data/),
of tests/e2e/NAME.home/ when that folder exists (its files at the top), and
the script itself. Lines at the top of the script of the form

    #@ args: --addon @TEST_ADDON@ --library data/test.library.json

add options (@BUILD@, @SOURCE@ and @TEST_ADDON@ are filled in), and

    #@ svg: out.svg

parses that file of the run as XML after planhost has ended and lists each
library-part object it draws with the shapes that draw it;

    #@ getmdb: Add-Ons/GetMdb.exe

puts the built plan-information program there before the run;

    #@ database: drive_c/QEV/Data/CustomerPlan.sql

makes the customer-plan database CustomerPlan.mdb beside that SQL file of
the home (scripts/make_plan_database.sh); and

    #@ csv: out.csv

reads that file of the run back as CSV in cp932 and tells its rows and
whether every row has the same number of columns. The transcript, followed
by "== exit N", what planhost wrote to stderr, the SVG lists and the CSV
lines, must equal tests/e2e/NAME.expected.

To write the expected file on purpose (after checking the new transcript):
    HOLLVIK_UPDATE_EXPECTED=1 ctest --test-dir build -R e2e_NAME
"""
import argparse
import csv
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

SVG_NS = "{http://www.w3.org/2000/svg}"


def svg_summary(path, shown_name):
    """Whether the file is well-formed XML, and per drawn part its shapes."""
    try:
        root = ElementTree.parse(path).getroot()
    except (OSError, ElementTree.ParseError) as error:
        return "== svg %s: not readable as XML: %s\n" % (shown_name, error)
    if root.tag != SVG_NS + "svg":
        return "== svg %s: the root is %s, not svg\n" % (shown_name, root.tag)
    lines = ["== svg %s: well-formed\n" % shown_name]
    for group in root.iter(SVG_NS + "g"):
        part = group.get("data-part")
        if part is None:
            continue
        shapes = ["%s.%s" % (child.tag[len(SVG_NS):], child.get("class"))
                  for child in group if child.tag in (SVG_NS + "polygon", SVG_NS + "rect", SVG_NS + "path")]
        lines.append("   %s: %s\n" % (part, " ".join(shapes) if shapes else "no shape"))
    return "".join(lines)


def csv_summary(path, shown_name):
    """The rows of a cp932 CSV file and whether their column counts agree."""
    try:
        with open(path, encoding="cp932", newline="") as f:
            rows = list(csv.reader(f))
    except (OSError, UnicodeDecodeError, csv.Error) as error:
        return "== csv %s: not readable as cp932 CSV: %s\n" % (shown_name, error)
    counts = sorted(set(len(row) for row in rows))
    if len(counts) <= 1:
        return "== csv %s: %d rows of %d columns\n" % (shown_name, len(rows), counts[0] if counts else 0)
    return "== csv %s: %d rows, column counts differ: %s\n" % (
        shown_name, len(rows), " ".join("row %d has %d" % (i + 1, len(r)) for i, r in enumerate(rows)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--planhost", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--test-addon", required=True)
    parser.add_argument("--getmdb", required=True)
    parser.add_argument("script")
    args = parser.parse_args()

    here = os.path.dirname(os.path.abspath(args.script))
    name = os.path.splitext(os.path.basename(args.script))[0]
    expected_path = os.path.join(here, name + ".expected")
    with open(args.script, encoding="utf-8") as f:
        script = f.read()

    extra = []
    svg_files = []
    csv_files = []
    getmdb_targets = []
    databases = []
    for line in script.splitlines():
        if not line.startswith("#@"):
            break
        key, _, value = line[2:].strip().partition(":")
        if key.strip() == "args":
            value = (value.replace("@BUILD@", args.build)
                          .replace("@SOURCE@", args.source)
                          .replace("@TEST_ADDON@", args.test_addon))
            extra += value.split()
        elif key.strip() == "svg":
            svg_files.append(value.strip())
        elif key.strip() == "csv":
            csv_files.append(value.strip())
        elif key.strip() == "getmdb":
            getmdb_targets.append(value.strip())
        elif key.strip() == "database":
            databases.append(value.strip())

    home = tempfile.mkdtemp(prefix="hollvik-e2e-")
    try:
        data = os.path.join(here, "data")
        if os.path.isdir(data):
            shutil.copytree(data, os.path.join(home, "data"))
        own_home = os.path.join(here, name + ".home")
        if os.path.isdir(own_home):
            shutil.copytree(own_home, home, dirs_exist_ok=True)
        shutil.copy(args.script, os.path.join(home, name + ".hvs"))
        for target in getmdb_targets:
            shutil.copy(args.getmdb, os.path.join(home, target))
        for rows in databases:
            sql = os.path.join(home, rows)
            subprocess.run([os.path.join(args.source, "scripts", "make_plan_database.sh"), sql,
                            os.path.splitext(sql)[0] + ".mdb"], check=True)
        transcript = os.path.join(home, "transcript.txt")
        command = [args.planhost, "--home", home, "--transcript", transcript] + extra + [name + ".hvs"]
        run = subprocess.run(command, cwd=home, capture_output=True, timeout=120)
        seen = ""
        if os.path.exists(transcript):
            with open(transcript, encoding="utf-8") as f:
                seen = f.read()
        seen += "== exit %d\n" % run.returncode
        seen += run.stderr.decode("utf-8", "replace").replace(home, "%HOME%")
        for name_in_home in svg_files:
            seen += svg_summary(os.path.join(home, name_in_home), name_in_home)
        for name_in_home in csv_files:
            seen += csv_summary(os.path.join(home, name_in_home), name_in_home)
    finally:
        shutil.rmtree(home, ignore_errors=True)

    if os.environ.get("HOLLVIK_UPDATE_EXPECTED"):
        with open(expected_path, "w", encoding="utf-8") as f:
            f.write(seen)
        print("wrote", expected_path)
        return 0
    if not os.path.exists(expected_path):
        sys.stdout.write(seen)
        print("no expected file", expected_path, "(HOLLVIK_UPDATE_EXPECTED=1 writes it)")
        return 1
    with open(expected_path, encoding="utf-8") as f:
        expected = f.read()
    if seen == expected:
        return 0
    import difflib
    sys.stdout.writelines(difflib.unified_diff(expected.splitlines(True), seen.splitlines(True),
                                               expected_path, "transcript"))
    return 1


if __name__ == "__main__":
    sys.exit(main())
