#!/usr/bin/env python3
"""Runs one planhost script the way a user would and compares its transcript.

The script tests/e2e/NAME.hvs runs in a fresh temporary home folder, which is
also the working folder: the home gets a copy of tests/e2e/data/ (as data/),
of tests/e2e/NAME.home/ when that folder exists (its files at the top), and
the script itself. Lines at the top of the script of the form

    #@ args: --addon @TEST_ADDON@ --library data/test.library.json

add options (@BUILD@, @SOURCE@ and @TEST_ADDON@ are filled in). The
transcript, followed by "== exit N" and what planhost wrote to stderr, must
equal tests/e2e/NAME.expected.

To write the expected file on purpose (after checking the new transcript):
    HOLLVIK_UPDATE_EXPECTED=1 ctest --test-dir build -R e2e_NAME
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--planhost", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--test-addon", required=True)
    parser.add_argument("script")
    args = parser.parse_args()

    here = os.path.dirname(os.path.abspath(args.script))
    name = os.path.splitext(os.path.basename(args.script))[0]
    expected_path = os.path.join(here, name + ".expected")
    with open(args.script, encoding="utf-8") as f:
        script = f.read()

    extra = []
    for line in script.splitlines():
        if not line.startswith("#@"):
            break
        key, _, value = line[2:].strip().partition(":")
        if key.strip() == "args":
            value = (value.replace("@BUILD@", args.build)
                          .replace("@SOURCE@", args.source)
                          .replace("@TEST_ADDON@", args.test_addon))
            extra += value.split()

    home = tempfile.mkdtemp(prefix="hollvik-e2e-")
    try:
        data = os.path.join(here, "data")
        if os.path.isdir(data):
            shutil.copytree(data, os.path.join(home, "data"))
        own_home = os.path.join(here, name + ".home")
        if os.path.isdir(own_home):
            shutil.copytree(own_home, home, dirs_exist_ok=True)
        shutil.copy(args.script, os.path.join(home, name + ".hvs"))
        transcript = os.path.join(home, "transcript.txt")
        command = [args.planhost, "--home", home, "--transcript", transcript] + extra + [name + ".hvs"]
        run = subprocess.run(command, cwd=home, capture_output=True, timeout=120)
        seen = ""
        if os.path.exists(transcript):
            with open(transcript, encoding="utf-8") as f:
                seen = f.read()
        seen += "== exit %d\n" % run.returncode
        seen += run.stderr.decode("utf-8", "replace").replace(home, "%HOME%")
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
