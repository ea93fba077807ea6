#!/usr/bin/env python3
"""Checks a manual page against its program: every line of the program's --help is in the page as the
reader sees it, the page has the sections of a manual page, and its header names the program's version.

usage: man_matches_help.py PAGE.1.gz PROGRAM
"""
import gzip
import os
import re
import subprocess
import sys

SECTIONS = ["NAME", "SYNOPSIS", "DESCRIPTION", "EXIT STATUS", "FILES", "EXAMPLES"]

# What groff makes of a hyphen, a minus and quotes on a UTF-8 terminal.
TYPOGRAPHY = str.maketrans({"\u2010": "-", "\u2011": "-", "\u2212": "-", "\u2018": "'", "\u2019": "'",
                            "\u201c": '"', "\u201d": '"', "\u00b4": "'", "`": "'"})


def words(text):
    """The text without layout: hyphenation, justification and line breaks gone."""
    return re.sub(r"\s+", "", text.translate(TYPOGRAPHY))


def main():
    page, program = sys.argv[1], sys.argv[2]
    env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="200", ORRELIS_LANGUAGE="en")  # as the page is made
    env.pop("DISPLAY", None)
    rendered = subprocess.run(["man", "--no-hyphenation", "--no-justification", "-l", page], env=env,
                              capture_output=True, text=True)
    if rendered.returncode != 0 or rendered.stderr.strip():
        sys.exit(f"{page}: man reports: {rendered.stderr.strip()} (exit {rendered.returncode})")
    text = re.sub(r".\x08", "", rendered.stdout)
    problems = []

    headings = set(re.findall(r"^([A-Z][A-Z ]+)$", text, re.M))
    for section in SECTIONS:
        if section not in headings:
            problems.append(f"no section {section}")
    if not headings & {"OPTIONS", "COMMANDS"}:
        problems.append("no section OPTIONS or COMMANDS")

    help_text = subprocess.run([program, "--help"], env=env, capture_output=True, text=True, check=True).stdout
    version = subprocess.run([program, "--version"], env=env, capture_output=True, text=True,
                             check=True).stdout.splitlines()[0]
    name = os.path.basename(program)
    body = words(text)
    for line in help_text.splitlines():
        # The usage lines name the program as it was started; the page names it as it is installed.
        line = re.sub(r"^\s*(Usage|or):\s*", "", line.replace(program, name))  # the page's SYNOPSIS
        if line.strip().endswith(":") and not line.startswith(" "):
            line = line.strip()[:-1]  # a heading, which the page shows as a section
        if words(line) and words(line).lower() not in body.lower():
            problems.append(f"the page lacks the help line {line.strip()!r}")
    if words(version) not in body:
        problems.append(f"the page does not name the version {version!r}")

    gzip.open(page).read()  # installed compressed
    if problems:
        sys.exit(f"{page} and {program} --help disagree:\n  " + "\n  ".join(problems))
    print(f"{os.path.basename(page)} says what {name} --help says")


if __name__ == "__main__":
    main()
