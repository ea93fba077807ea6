#!/usr/bin/env python3
"""Objects copied in one running editor are pasted in another through the X clipboard, by real input.

Two editors on one display (program folder, HOME and cache folder of their own, as in recovery_test.py),
each on a copy of the demo data file. The first opens the sector editor on the start sector (6, 3) with
Enter, selects its first station with Q and copies it with Ctrl+C. The second, still beside it, selects
the sector to the right (7, 3), opens the sector editor, pastes with Ctrl+V, closes it with Esc and saves
with Ctrl+S. Its saved galaxy must differ from the demo by exactly the station with its wares and docked
ships appended to (7, 3), renumbered there; the first editor's file stays as it was.

usage: clipboard_test.py BIN_DIR ARTEFACT_DIR
"""

import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from recovery_test import MAIN_TITLE, RecoverySession, read, run_from_command_line  # noqa: E402
from session_test import SessionFailure, dump, sector_at  # noqa: E402

SECTOR_EDITOR_TITLE = "^Редактирование сектора"
DOCKED_AT_STATION, CARRIED_BY_SHIP = 2, 1


def expected_paste(before):
    """The demo galaxy with station 1 of (6, 3), its wares, its docked ships and the ships these carry
    appended to (7, 3), every number and owner renumbered as a paste does."""
    source, target = sector_at(before, 6, 3), dict(sector_at(before, 7, 3))
    station = len(target["Stations"]) + 1
    target["Stations"] = target["Stations"] + [dict(source["Stations"][0], Number=station)]
    wares = [w for w in source["Wares"] if w["Owner"] == 1]
    target["Wares"] = target["Wares"] + [dict(w, Number=len(target["Wares"]) + k + 1, Owner=station)
                                         for k, w in enumerate(wares)]
    copied = set()
    for ship in source["Ships"]:  # an owner stands before the ships it carries in the demo
        if (ship["OwnerKind"] == DOCKED_AT_STATION and ship["Owner"] == 1) or \
                (ship["OwnerKind"] == CARRIED_BY_SHIP and ship["Owner"] in copied):
            copied.add(ship["Number"])
    ships = [s for s in source["Ships"] if s["Number"] in copied]
    new_number = {s["Number"]: len(target["Ships"]) + k + 1 for k, s in enumerate(ships)}
    target["Ships"] = target["Ships"] + [
        dict(s, Number=new_number[s["Number"]],
             Owner=station if s["OwnerKind"] == DOCKED_AT_STATION else new_number[s["Owner"]])
        for s in ships]
    if not wares or not ships:
        raise SessionFailure("station 1 of the demo's start sector no longer has a ware and a docked ship")
    expected = dict(before)
    expected["Sectors"] = [target if (s["X"], s["Y"]) == (7, 3) else s for s in before["Sectors"]]
    return expected


def run(bin_dir, artefacts):
    work = tempfile.mkdtemp(prefix="orrelis-clipboard-")
    session = RecoverySession(bin_dir, artefacts, work)
    first = None
    try:
        source_file, target_file = os.path.join(work, "source.obj"), os.path.join(work, "target.obj")
        for path in (source_file, target_file):
            shutil.copy(os.path.join(bin_dir, "demo.obj"), path)
        original = read(source_file)
        before = dump(bin_dir, target_file)
        expected = expected_paste(before)
        session.start_display()

        session.start_editor(source_file)
        first = session.editor
        main = session.wait_window(f"{MAIN_TITLE} - \\({source_file}\\)", "the first editor")
        session.keys(main, "Return")
        copier = session.wait_window(SECTOR_EDITOR_TITLE, "the first editor's sector editor")
        session.keys(copier, "q", "ctrl+c")

        session.start_editor(target_file)
        main = session.wait_window(f"{MAIN_TITLE} - \\({target_file}\\)", "the second editor")
        session.keys(main, "Right", "Return")
        paster = session.wait_until(
            lambda: [w for w in session.find_windows(SECTOR_EDITOR_TITLE) if w != copier] or None,
            lambda: "the second editor's sector editor did not appear")[0]
        session.keys(paster, "ctrl+v")
        session.screenshot("pasted")
        session.keys(paster, "Escape")
        session.wait_until(lambda: paster not in session.find_windows(SECTOR_EDITOR_TITLE),
                           lambda: "the second editor's sector editor did not close")
        stamp = os.stat(target_file).st_mtime_ns
        session.keys(main, "ctrl+s")
        session.wait_file_changed(target_file, stamp, "Ctrl+S after the paste")
        session.exit_editor(main)

        after = dump(bin_dir, target_file)
        if after != expected:
            got, want = sector_at(after, 7, 3), sector_at(expected, 7, 3)
            counts = {t: (len(got[t]), len(want[t])) for t in ("Stations", "Wares", "Ships")}
            raise SessionFailure("the pasted galaxy does not hold exactly the copied station with its wares "
                                 f"and ships in (7, 3); (got, expected) counts there: {counts}")
        session.kill_editor(first)
        if read(source_file) != original:
            raise SessionFailure("the first editor's data file changed although it only copied")
        print(f"clipboard between two editors passed; screenshots in {artefacts}")
    finally:
        if first and first.poll() is None:
            session.kill_editor(first)
        session.stop()
        shutil.rmtree(work, ignore_errors=True)


def main():
    return run_from_command_line("clipboard test", __doc__, run)


if __name__ == "__main__":
    sys.exit(main())
