#!/usr/bin/env python3
"""Runs planhost with each command line of a table and checks its exit
status and what it wrote to stdout and stderr.

Usage: check_command_line.py PLANHOST ADDON LIBRARY
"""
import os
import re
import stat
import subprocess
import sys
import tempfile

OPTIONS = ["--home", "--addon", "--library", "--plan", "--transcript", "--svg", "--help", "--version"]


def main():
    planhost, addon, library = sys.argv[1:4]
    failures = []
    with tempfile.TemporaryDirectory() as home:
        script = os.path.join(home, "s.hvs")
        with open(script, "w", encoding="utf-8") as f:
            f.write("draw line 0 0 1 0\nsave plan $HOME/out.json\n")
        full_disk = os.path.join(home, "full.hvs")
        with open(full_disk, "w", encoding="utf-8") as f:
            f.write("draw line 0 0 1 0\nsave plan /dev/full\n")
        common = ["--addon=" + addon, "--library", library]
        # (what, arguments, status, pattern stdout must match, pattern stderr must match)
        cases = [
            ("help", ["--help"], 0, r"\Ausage: planhost ", r"\A\Z"),
            ("short help", ["-h"], 0, r"\Ausage: planhost ", r"\A\Z"),
            ("version", ["--version"], 0, r"\Aplanhost \d+\.\d+\.\d+ ", r"\A\Z"),
            ("unknown option", ["--bogus", script], 2, r"\A\Z",
             r"\Aplanhost: unknown option --bogus\nusage: planhost "),
            ("unknown option with a value", ["--bogus=1", script], 2, r"\A\Z", r"unknown option --bogus\n"),
            ("value for a flag", ["--help=1"], 2, r"\A\Z", r"--help takes no value\n"),
            ("value missing at the end", [script, "--home"], 2, r"\A\Z", r"--home needs a value\n"),
            ("empty value", ["--home=", script], 2, r"\A\Z", r"--home needs a value\n"),
            ("no script", common, 2, r"\A\Z", r"no script given\n"),
            ("two scripts", [script, script], 2, r"\A\Z", r"one script only"),
            ("values after = and after a blank", ["--home=" + home] + common + [script], 0,
             r"> save plan \$HOME/out.json\n  plan saved\n", r"\A\Z"),
            ("options after the script", [script, "--home", home] + common, 0, r"plan saved\n", r"\A\Z"),
        ]
        # A write that fails on a full disk is a failure, however small the file.
        if os.path.exists("/dev/full"):
            cases += [
                ("plan saved to a full disk", ["--home", home] + common + [full_disk], 1, r"\A(?![\s\S]*plan saved)",
                 r"full.hvs:2: /dev/full: cannot write the file\n"),
                ("transcript to a full disk", ["--home", home, "--transcript", "/dev/full"] + common + [script], 1,
                 r"\A\Z", r"/dev/full: cannot write the transcript\n"),
                ("svg to a full disk", ["--home", home, "--svg", "/dev/full"] + common + [script], 1,
                 r"plan saved\n", r"/dev/full: cannot write the file\n"),
            ]
        for what, args, status, out_pattern, err_pattern in cases:
            run = subprocess.run([planhost] + args, cwd=home, capture_output=True, text=True, timeout=60)
            problems = []
            if run.returncode != status:
                problems.append("status %d, not %d" % (run.returncode, status))
            if not re.search(out_pattern, run.stdout):
                problems.append("stdout %r does not match %r" % (run.stdout[:300], out_pattern))
            if not re.search(err_pattern, run.stderr):
                problems.append("stderr %r does not match %r" % (run.stderr[:300], err_pattern))
            # Saving onto a device writes through it, never replaces it.
            if os.path.exists("/dev/full") and not stat.S_ISCHR(os.stat("/dev/full").st_mode):
                problems.append("/dev/full is no longer a device")
            if problems:
                failures.append("%s (%s): %s" % (what, " ".join(args), "; ".join(problems)))

        # The help has a line for every option, each naming its value.
        help_text = subprocess.run([planhost, "--help"], capture_output=True, text=True).stdout
        for option in OPTIONS:
            if not re.search(r"^  %s(=[A-Z]+)? +\S" % re.escape(option), help_text, re.MULTILINE):
                failures.append("--help has no line for %s" % option)

    for failure in failures:
        print("FAIL " + failure)
    print("%d passed, %d failed" % (len(cases) + 1 - len(failures), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
