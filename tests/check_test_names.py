#!/usr/bin/env python3
"""Checks the test list of a build: every test carries the label "unit" or
"e2e", and no name holds what CTest prints for a parameter it cannot name
(memory bytes), which would differ from build to build.

Usage: check_test_names.py CTEST BUILD-DIR
"""
import re
import subprocess
import sys


def names(ctest, build, *extra):
    listing = subprocess.run([ctest, "--test-dir", build, "-N", *extra], capture_output=True, text=True,
                             check=True).stdout
    return {m.group(1) for m in re.finditer(r"^\s*Test\s+#\d+: (.+)$", listing, re.M)}


def main():
    ctest, build = sys.argv[1:3]
    every = names(ctest, build)
    labelled = names(ctest, build, "-L", "^unit$") | names(ctest, build, "-L", "^e2e$")
    failures = ["no label: " + name for name in sorted(every - labelled)]
    failures += ["printed parameter in the name: " + name for name in sorted(every)
                 if re.search(r"GetParam\(\) =|-byte object", name)]
    for failure in failures:
        print("FAIL " + failure)
    print("%d passed, %d failed" % (0 if failures else 1, 1 if failures else 0))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
