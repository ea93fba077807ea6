#!/usr/bin/env python3
"""The English translation is complete: lupdate, run over the editor's sources into a copy of
translations/orrelis-editor_en.ts, finds no text without a finished translation and no entry whose
text the sources no longer have.

usage: translations_test.py LUPDATE TS_FILE -- LUPDATE_ARGUMENTS...
"""

import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def main():
    lupdate, ts_file, separator, *arguments = sys.argv[1:]
    assert separator == "--"
    with tempfile.TemporaryDirectory() as work:
        copy = os.path.join(work, os.path.basename(ts_file))
        shutil.copyfile(ts_file, copy)
        run = subprocess.run([lupdate, *arguments, "-ts", copy], capture_output=True, text=True)
        if run.returncode != 0:
            print(run.stdout + run.stderr)
            return 1
        faults = []
        for context in ET.parse(copy).getroot().iter("context"):
            name = context.findtext("name")
            for message in context.iter("message"):
                kind = message.find("translation").get("type")
                if kind in ("unfinished", "obsolete", "vanished"):
                    label = "obsolete" if kind in ("obsolete", "vanished") else "untranslated"
                    faults.append(f"{label}: {name}: {message.findtext('source')!r}")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} entries of {ts_file} need work: run `cmake --build BUILD --target "
              "update_translations` and translate them")
        return 1
    print("translations complete")
    return 0


if __name__ == "__main__":
    sys.exit(main())
