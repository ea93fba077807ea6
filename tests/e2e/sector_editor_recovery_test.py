#!/usr/bin/env python3
"""An unsaved edit in the sector editor survives a killed editor, in a real window driven by real input.

The sector editor changes the galaxy as it goes, so the recovery file holds its edits while it is still
open. First run (program folder, HOME and cache folder of its own, as in recovery_test.py): opens a copy of
the demo data file, opens the sector editor on the start sector with Enter, selects its first station with
Q, moves it three pixels to the right with the arrow key, waits for the recovery file and kills the editor
with SIGKILL while the sector editor is open. Second run: answers "Восстановить", saves with Ctrl+S and
exits; the saved galaxy must differ from the demo by exactly that move.

usage: sector_editor_recovery_test.py BIN_DIR ARTEFACT_DIR
"""

import json
import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from recovery_test import MAIN_TITLE, RecoverySession, passes, run_from_command_line  # noqa: E402
from session_test import SessionFailure, dump, sector_at  # noqa: E402

SECTOR_EDITOR_TITLE = "^Редактирование сектора"
# World units per pixel at the sector editor's opening scale: one arrow key's move.
OPENING_SCALE = 36000


def check_station_moved(before, after):
    """Station 1 of the start sector (6, 3) three pixels to the right, and nothing else."""
    expected = json.loads(json.dumps(before))
    sector_at(expected, 6, 3)["Stations"][0]["X"] += 3 * OPENING_SCALE
    if after != expected:
        changed = [f"({a['X']}, {a['Y']})" for a, b in zip(after["Sectors"], expected["Sectors"]) if a != b]
        raise SessionFailure("the galaxy recovered from the sector editor does not show exactly its edit; "
                             f"changed: {', '.join(changed) or 'the settings or the sector count'}")


def run(bin_dir, artefacts):
    work = tempfile.mkdtemp(prefix="orrelis-sector-recovery-")
    session = RecoverySession(bin_dir, artefacts, work)
    try:
        data_file = os.path.join(work, "galaxy.obj")
        shutil.copy(os.path.join(bin_dir, "demo.obj"), data_file)
        before = dump(bin_dir, data_file)
        if (before["Settings"]["StartSectorX"], before["Settings"]["StartSectorY"]) != (6, 3):
            raise SessionFailure("the demo galaxy's start sector is no longer (6, 3)")
        title = f"{MAIN_TITLE} - \\({data_file}\\)"
        session.start_display()

        session.start_editor(data_file)
        main = session.wait_window(title, "the opened galaxy")
        session.keys(main, "Return")
        editor = session.wait_window(SECTOR_EDITOR_TITLE, "the sector editor")
        session.keys(editor, "q", "Right", "Right", "Right")
        session.wait_recovery_files(
            lambda galaxies: len(galaxies) == 1 and galaxies[0] is not None
            and passes(check_station_moved, before, galaxies[0]),
            "the station moved three pixels")
        session.screenshot_window(editor, "sector-editor-killed")
        session.kill_editor()

        main = session.start_and_answer(data_file, [(["Return"], "question-recover")], "the recovered galaxy")
        session.save_and_exit(main, data_file)
        check_station_moved(before, dump(bin_dir, data_file))
        print(f"sector editor recovery passed; screenshots in {artefacts}")
    finally:
        session.stop()
        shutil.rmtree(work, ignore_errors=True)


def main():
    return run_from_command_line("sector editor recovery test", __doc__, run)


if __name__ == "__main__":
    sys.exit(main())
