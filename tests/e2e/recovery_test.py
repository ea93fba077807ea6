#!/usr/bin/env python3
"""Unsaved changes survive a killed editor, in a real window driven only by real input events.

Copies the editor and its reference files into a program folder of its own and gives it a private HOME
and cache folder (so no user's recovery file is ever seen). First run: opens a copy of the demo data file,
toggles a gate with Ctrl and an arrow key, adds a sector with Ins, waits for the recovery file and kills
the editor with SIGKILL. Second run: answers "Восстановить", saves with Ctrl+S and exits; the saved galaxy
must hold exactly these edits, the original must be kept as galaxy.obj.bak and the recovery file be gone.
Third run: edits again and is killed; fourth run: answers "Удалить" and exits; the data file must be as the
second run saved it and no recovery file left.

usage: recovery_test.py BIN_DIR ARTEFACT_DIR
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# The session test's driver, imported without leaving compiled files in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from session_test import (GATE_FIELDS, Session, SessionFailure, WINDOW_TIMEOUT,  # noqa: E402
                          dump, sector_at)

MAIN_TITLE = "Редактор карт для Orrelis"
# The caption of the editor's message boxes.
QUESTION_TITLE = "^Редактор карты Orrelis$"
PROGRAM_FILES = ("orrelis-editor", "44001.txt", "Stations.dat", "Space")


class RecoverySession(Session):
    def __init__(self, bin_dir, artefacts, work):
        super().__init__(bin_dir, artefacts, work, "ru")
        self.program = os.path.join(work, "program")
        os.makedirs(self.program)
        for name in PROGRAM_FILES:
            source = os.path.join(bin_dir, name)
            copy = shutil.copytree if os.path.isdir(source) else shutil.copy2
            copy(source, os.path.join(self.program, name))
        self.recovery_folder = os.path.join(work, "cache", "orrelis-map-editor", "recovery")
        self.runs = 0

    def start_editor(self, data_file):
        self.runs += 1
        log = open(os.path.join(self.artefacts, f"editor-{self.runs}.log"), "w")
        self.editor = subprocess.Popen([os.path.join(self.program, "orrelis-editor"), data_file], cwd=self.work,
                                       env=self.env, stdout=log, stderr=subprocess.STDOUT)

    def recovery_files(self):
        if not os.path.isdir(self.recovery_folder):
            return []
        return [os.path.join(self.recovery_folder, f) for f in os.listdir(self.recovery_folder)
                if f.endswith(".recovery") and not f.startswith(".")]

    def wait_recovery_file(self, since):
        """A recovery file written after `since` (time.time()), so that it holds every edit made before."""
        files = self.wait_until(
            lambda: [f for f in self.recovery_files() if os.stat(f).st_mtime >= since],
            lambda: f"no recovery file was written within {WINDOW_TIMEOUT} s of the last edit", screenshot=False)
        return files[0]

    def wait_no_recovery_file(self, what):
        self.wait_until(lambda: not self.recovery_files(),
                        lambda: f"{what}: the recovery file {self.recovery_files()} is still there", screenshot=False)

    def kill_editor(self, editor=None):
        editor = editor or self.editor
        editor.send_signal(signal.SIGKILL)
        editor.wait()

    def exit_editor(self, main):
        self.file_menu(main, "Up", "Return")
        try:
            self.editor.wait(timeout=WINDOW_TIMEOUT)
        except subprocess.TimeoutExpired:
            self.screenshot("exit-timeout")
            raise SessionFailure(f"the editor did not exit within {WINDOW_TIMEOUT} s after File -> Выход")

    def answer_question(self, keys, name, another_follows=False):
        """Answers the question box; when `another_follows`, waits for the next box (of the same title)."""
        box = self.wait_window(QUESTION_TITLE, "the recovery question")
        self.screenshot(name)
        self.keys(box, *keys)
        if another_follows:
            self.wait_until(lambda: [w for w in self.find_windows(QUESTION_TITLE) if w != box] or None,
                            lambda: f"no further question after {name}")
        else:
            self.wait_gone(QUESTION_TITLE, "the recovery question")


def read(path):
    with open(path, "rb") as f:
        return f.read()


def edit_and_kill(session, data_file, keys):
    session.start_editor(data_file)
    main = session.wait_window(f"{MAIN_TITLE} - \\({data_file}\\)", "the opened galaxy")
    session.keys(main, *keys)
    session.wait_recovery_file(time.time())
    session.kill_editor()


def check_recovered(before, after):
    """The first run's edits: the gate between (6, 3) and (7, 3) toggled, a new sector at (6, 4)."""
    problems = []
    if before["Settings"] != after["Settings"]:
        problems.append("the settings changed")
    own_field, other_field = GATE_FIELDS["Right"]
    for new in after["Sectors"]:
        cell = (new["X"], new["Y"])
        old = sector_at(before, *cell)
        if cell == (6, 4):
            if old is not None:
                problems.append("the demo galaxy already has a sector at (6, 4)")
            continue
        if old is None:
            problems.append(f"an unexpected sector at {cell}")
            continue
        expected = dict(old)
        if cell == (6, 3):
            expected[own_field] = 1 - old[own_field]
        elif cell == (7, 3):
            expected[other_field] = 1 - old[other_field]
        if new != expected:
            changed = sorted(k for k in new if new[k] != expected[k])
            problems.append(f"sector {cell}: unexpected changes in {changed}")
    if len(after["Sectors"]) != len(before["Sectors"]) + 1 or not sector_at(after, 6, 4):
        problems.append("the new sector at (6, 4) is missing")
    if problems:
        raise SessionFailure("the recovered and saved galaxy does not show exactly the edits:\n  " +
                             "\n  ".join(problems))


def two_editors(session, bin_dir, data_file):
    """Two editors on one data file, both killed: both runs' edits are offered at the next start."""
    saved = dump(bin_dir, data_file)
    title = f"{MAIN_TITLE} - \\({data_file}\\)"
    session.start_editor(data_file)
    first = session.editor
    main = session.wait_window(title, "the first editor")
    session.keys(main, "ctrl+Up")  # the gate above the start sector
    session.wait_recovery_file(time.time())
    session.start_editor(data_file)
    second = session.editor
    # Told that the file is open in another window, the user opens it anyway (the default button).
    session.answer_question(["Return"], "question-open-anyway")
    windows = session.wait_until(lambda: [w for w in session.find_windows(title) if w != main] or None,
                                 lambda: "the second editor's window did not appear")
    since = time.time()
    session.keys(windows[0], "ctrl+Left")  # the gate to the left of the start sector
    session.wait_until(lambda: len([f for f in session.recovery_files() if os.stat(f).st_mtime >= since]) >= 1
                       and len(session.recovery_files()) == 2 or None,
                       lambda: f"two recovery files expected, found {session.recovery_files()}", screenshot=False)
    session.kill_editor(first)
    session.kill_editor(second)

    # Each start offers both, newest first; the first recovers the newest (the second editor's edit), the
    # next start the other one.
    found = []
    for run in range(2):
        session.start_editor(data_file)
        if run == 0:
            session.answer_question(["Escape"], "question-keep", another_follows=True)
        session.answer_question(["Return"], f"question-recover-{run}")
        main = session.wait_window(title, "the recovered galaxy")
        stamp = os.stat(data_file).st_mtime_ns
        session.keys(main, "ctrl+s")
        session.wait_file_changed(data_file, stamp, "Ctrl+S after recovering")
        session.exit_editor(main)
        after = dump(bin_dir, data_file)
        changed = [(s["X"], s["Y"]) for s in after["Sectors"] if s != sector_at(saved, s["X"], s["Y"])]
        found.append(sorted(changed))
    start = (saved["Settings"]["StartSectorX"], saved["Settings"]["StartSectorY"])
    left, up = (start[0] - 1, start[1]), (start[0], start[1] - 1)
    if sorted(found) != sorted([sorted([start, left]), sorted([start, up])]):
        raise SessionFailure(f"the two runs' edits were not both recovered: changed cells {found}")
    if session.recovery_files():
        raise SessionFailure(f"recovery files left after both were recovered: {session.recovery_files()}")


def run(bin_dir, artefacts):
    work = tempfile.mkdtemp(prefix="orrelis-recovery-")
    session = RecoverySession(bin_dir, artefacts, work)
    try:
        data_file = os.path.join(work, "galaxy.obj")
        shutil.copy(os.path.join(bin_dir, "demo.obj"), data_file)
        original = read(data_file)
        before = dump(bin_dir, data_file)
        if (before["Settings"]["StartSectorX"], before["Settings"]["StartSectorY"]) != (6, 3):
            raise SessionFailure("the demo galaxy's start sector is no longer (6, 3)")
        session.start_display()

        # Run 1: the start sector is selected; a gate to the right, then a new sector below it.
        edit_and_kill(session, data_file, ["ctrl+Right", "Down", "Insert"])
        if read(data_file) != original:
            raise SessionFailure("the data file changed although it was never saved")

        # Run 2: "Восстановить" is the default button.
        session.start_editor(data_file)
        session.answer_question(["Return"], "question-recover")
        main = session.wait_window(f"{MAIN_TITLE} - \\({data_file}\\)", "the recovered galaxy")
        stamp = os.stat(data_file).st_mtime_ns
        session.keys(main, "ctrl+s")
        session.wait_file_changed(data_file, stamp, "Ctrl+S after recovering")
        session.wait_no_recovery_file("after the save")
        session.screenshot_window(main, "recovered-galaxy")
        session.exit_editor(main)
        saved = read(data_file)
        check_recovered(before, dump(bin_dir, data_file))
        if read(data_file + ".bak") != original:
            raise SessionFailure("galaxy.obj.bak does not hold the data file as it was before the save")

        # Runs 3 and 4: another edit is killed, then given up with "Удалить" (apart from the other two,
        # before the default button), which asks once more (yes is the default there).
        edit_and_kill(session, data_file, ["ctrl+Down"])
        session.start_editor(data_file)
        session.answer_question(["shift+Tab", "space"], "question-delete", another_follows=True)
        session.answer_question(["Return"], "question-delete-confirm")
        main = session.wait_window(f"{MAIN_TITLE} - \\({data_file}\\)", "the saved galaxy")
        session.wait_no_recovery_file("after Удалить")
        session.exit_editor(main)
        if read(data_file) != saved:
            raise SessionFailure("the data file changed after the recovered changes were deleted")
        leftovers = os.listdir(session.recovery_folder)
        if leftovers:
            raise SessionFailure(f"the recovery folder still holds {leftovers}")
        two_editors(session, bin_dir, data_file)
        print(f"recovery passed: recovered, saved and deleted, two editors on one file; screenshots in "
              f"{artefacts}")
    finally:
        session.stop()
        shutil.rmtree(work, ignore_errors=True)


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    bin_dir, artefacts = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(artefacts, exist_ok=True)
    for tool in ("Xvfb", "xdotool", "import"):
        if not shutil.which(tool):
            print(f"recovery test: {tool} is missing (scripts/install-deps.sh installs it)", file=sys.stderr)
            return 1
    try:
        run(bin_dir, artefacts)
    except SessionFailure as failure:
        print(f"recovery test FAILED: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
