#!/usr/bin/env python3
"""Checks that the plan view can be read on this machine: the first font of
the SVG's font list is an installed font with Japanese glyphs, and a real
renderer (rsvg-convert) draws the file.

Usage: check_svg_font.py PLANHOST ADDON LIBRARY
"""
import os
import re
import subprocess
import sys
import tempfile

SCRIPT = 'draw text 0 0 "表示【FL450】"\nsvg $HOME/view.svg\n'


def main():
    planhost, addon, library = sys.argv[1:4]
    failures = []
    with tempfile.TemporaryDirectory() as home:
        with open(os.path.join(home, "s.hvs"), "w", encoding="utf-8") as f:
            f.write(SCRIPT)
        run = subprocess.run([planhost, "--home", home, "--addon", addon, "--library", library, "s.hvs"],
                             cwd=home, capture_output=True, text=True, timeout=60)
        if run.returncode != 0:
            print("planhost failed: " + run.stderr)
            return 1
        svg_path = os.path.join(home, "view.svg")
        with open(svg_path, encoding="utf-8") as f:
            svg = f.read()
        match = re.search(r'<svg [^>]*font-family="([^"]*)"', svg)
        families = [name.strip().strip("'\"") for name in
                    match.group(1).replace("&apos;", "'").split(",")] if match else []
        if not families:
            failures.append("the SVG names no font")
        else:
            japanese = subprocess.run(["fc-list", ":lang=ja", "family"], capture_output=True, text=True).stdout
            installed = {name.strip() for line in japanese.splitlines() for name in line.split(",")}
            if families[0] not in installed:
                failures.append("the SVG's first font %r is not an installed Japanese font (fc-list :lang=ja "
                                "has %s)" % (families[0], sorted(installed) or "none"))
        png = os.path.join(home, "view.png")
        render = subprocess.run(["rsvg-convert", "-o", png, svg_path], capture_output=True, text=True)
        if render.returncode != 0 or not os.path.exists(png) or os.path.getsize(png) == 0:
            failures.append("rsvg-convert cannot draw the SVG: " + render.stderr.strip())
    for failure in failures:
        print("FAIL " + failure)
    print("%d passed, %d failed" % (2 - len(failures), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
