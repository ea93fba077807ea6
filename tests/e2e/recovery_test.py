#!/usr/bin/env python3
"""Unsaved changes survive a killed editor, in a real window driven only by real input events.

Copies the editor and its reference files into a program folder of its own and gives it a private HOME
and cache folder (so no user's recovery file is ever seen). First run: opens a copy of the demo data file,
toggles a gate with Ctrl and an arrow key, adds a sector with Ins, waits until the recovery file keeps both
edits (its galaxy, read from the file, not its time) and kills the editor with SIGKILL. Second run: answers
"Восстановить", saves with Ctrl+S and exits; the saved galaxy must hold exactly these edits, the original must
be kept as galaxy.obj.bak and the recovery file be gone. Third run: edits again and is killed; fourth run:
answers "Удалить" and exits; the data file must be as the second run saved it and no recovery file left.

usage: recovery_test.py BIN_DIR ARTEFACT_DIR
"""

import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile

# The session test's driver, imported without leaving compiled files in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from session_test import (GATE_FIELDS, Session, SessionFailure, WINDOW_TIMEOUT,  # noqa: E402
                          dump, sector_at)

MAIN_TITLE = "Редактор карт для Orrelis"
# The caption of the editor's message boxes: the main window's own, which the boxes stand for.
QUESTION_TITLE = f"^{MAIN_TITLE}$"
PROGRAM_FILES = ("orrelis-editor", "44001.txt", "Stations.dat", "Space")
# A recovery file: the magic, the version (32 bits), the body's length (64 bits), the body; in the body the
# data file's name, the time, the base checksum, two 64-bit numbers and an empty text, then the image.
RECOVERY_MAGIC = b"ORRELIS-RECOVERY\n"


def recovery_image(path):
    """The data file image kept in the recovery file at `path`; None while it cannot be read whole."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError:
        return None
    at = len(RECOVERY_MAGIC) + 4 + 8
    if not data.startswith(RECOVERY_MAGIC) or len(data) < at:
        return None

    def block(at):
        if at + 4 > len(data):
            return None, at
        size, = struct.unpack_from("<I", data, at)
        return data[at + 4:at + 4 + size], at + 4 + size
    _, at = block(at)            # the data file's name
    at += 8 + 4 + 8 + 8          # the time, the base checksum, two numbers
    _, at = block(at)            # the empty text
    image, at = block(at)
    return image if image is not None and at <= len(data) else None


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

    def recovered_galaxy(self, path):
        """The galaxy that the recovery file at `path` keeps, as orrelis-map dumps it; None while it has none."""
        image = recovery_image(path)
        if image is None:
            return None
        copy = os.path.join(self.work, "recovered-image.obj")
        with open(copy, "wb") as f:
            f.write(image)
        try:
            return dump(self.bin_dir, copy)
        except SessionFailure:
            return None

    def wait_recovery_files(self, holds, what):
        """Waits until the recovery files keep what `holds` wants of their galaxies (a list, one per file):
        what was written, not when, so that edits the editor takes in late are waited for too."""
        self.wait_until(lambda: holds([self.recovered_galaxy(f) for f in self.recovery_files()]),
                        lambda: f"the recovery files {self.recovery_files()} did not come to keep {what} within "
                                f"{WINDOW_TIMEOUT} s", screenshot=False)

    def wait_recovery_count(self, count, what):
        self.wait_until(lambda: len(self.recovery_files()) == count,
                        lambda: f"{what}: {count} recovery files expected, found {self.recovery_files()}",
                        screenshot=False)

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

    def answer_questions(self, answers):
        """Answers the question boxes in turn, each a pair of keys and a screenshot's name; every box is
        answered only once the one before has gone, so that no key goes to a box on its way out."""
        for keys, name in answers:
            box = self.wait_box(QUESTION_TITLE, f"the question of {name}")
            self.screenshot(name)
            self.keys(box, *keys)
            self.wait_until(lambda: box not in self.find_boxes(QUESTION_TITLE),
                            lambda: f"the question of {name} did not close")

    def start_and_answer(self, data_file, answers, what):
        """Starts the editor on `data_file`, answers its questions; the main window that then shows it."""
        self.start_editor(data_file)
        self.answer_questions(answers)
        return self.wait_window(f"{MAIN_TITLE} - \\({data_file}\\)", what)

    def save_and_exit(self, main, data_file, recovery_files_left=0):
        """Ctrl+S, then File -> Выход once the save has removed this editor's recovery file."""
        stamp = os.stat(data_file).st_mtime_ns
        self.keys(main, "ctrl+s")
        self.wait_file_changed(data_file, stamp, "Ctrl+S after recovering")
        self.wait_recovery_count(recovery_files_left, "after the save")
        self.exit_editor(main)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def edit_and_kill(session, data_file, keys, holds, what):
    """Edits with `keys`, waits until the recovery file keeps a galaxy that `holds`, and kills the editor."""
    session.start_editor(data_file)
    main = session.wait_window(f"{MAIN_TITLE} - \\({data_file}\\)", "the opened galaxy")
    session.keys(main, *keys)
    session.wait_recovery_files(lambda galaxies: len(galaxies) == 1 and galaxies[0] and holds(galaxies[0]), what)
    session.kill_editor()


def passes(check, *args):
    try:
        check(*args)
        return True
    except SessionFailure:
        return False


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
    def edited(galaxy):
        return galaxy is not None and galaxy != saved
    session.start_editor(data_file)
    first = session.editor
    main = session.wait_window(title, "the first editor")
    session.keys(main, "ctrl+Up")  # the gate above the start sector
    session.wait_recovery_files(lambda galaxies: len(galaxies) == 1 and edited(galaxies[0]),
                                "the first editor's edit")
    session.start_editor(data_file)
    second = session.editor
    # Told that the file is open in another window, the user opens it anyway (the default button).
    session.answer_questions([(["Return"], "question-open-anyway")])
    windows = session.wait_until(lambda: [w for w in session.find_windows(title) if w != main] or None,
                                 lambda: "the second editor's window did not appear")
    session.keys(windows[0], "ctrl+Left")  # the gate to the left of the start sector
    session.wait_recovery_files(lambda galaxies: len(galaxies) == 2 and all(map(edited, galaxies)),
                                "the edits of both editors, one in each")
    session.kill_editor(first)
    session.kill_editor(second)

    # Each start offers both, newest first; the first recovers the newest (the second editor's edit), the
    # next start the other one.
    found = []
    for run in range(2):
        answers = [(["Escape"], "question-keep")] if run == 0 else []
        main = session.start_and_answer(data_file, answers + [(["Return"], f"question-recover-{run}")],
                                        "the recovered galaxy")
        session.save_and_exit(main, data_file, recovery_files_left=1 - run)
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
        edit_and_kill(session, data_file, ["ctrl+Right", "Down", "Insert"],
                      lambda galaxy: passes(check_recovered, before, galaxy), "the gate and the new sector")
        if read(data_file) != original:
            raise SessionFailure("the data file changed although it was never saved")

        # Run 2: "Восстановить" is the default button.
        main = session.start_and_answer(data_file, [(["Return"], "question-recover")], "the recovered galaxy")
        session.screenshot_window(main, "recovered-galaxy")
        session.save_and_exit(main, data_file)
        saved = read(data_file)
        check_recovered(before, dump(bin_dir, data_file))
        if read(data_file + ".bak") != original:
            raise SessionFailure("galaxy.obj.bak does not hold the data file as it was before the save")

        # Runs 3 and 4: another edit is killed, then given up with "Удалить" (apart from the other two,
        # before the default button), which asks once more (yes is the default there).
        saved_galaxy = dump(bin_dir, data_file)
        edit_and_kill(session, data_file, ["ctrl+Down"], lambda galaxy: galaxy != saved_galaxy, "the gate below")
        main = session.start_and_answer(data_file, [(["shift+Tab", "space"], "question-delete"),
                                                    (["Return"], "question-delete-confirm")], "the saved galaxy")
        session.wait_recovery_count(0, "after Удалить")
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


def run_from_command_line(name, usage, run_test):
    """The command line BIN_DIR ARTEFACT_DIR of a real-window test: runs `run_test(bin_dir, artefacts)`
    and reports a failure under `name`; the exit status."""
    if len(sys.argv) != 3:
        print(usage, file=sys.stderr)
        return 2
    bin_dir, artefacts = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(artefacts, exist_ok=True)
    for tool in ("Xvfb", "xdotool", "import"):
        if not shutil.which(tool):
            print(f"{name}: {tool} is missing (scripts/install-deps.sh installs it)", file=sys.stderr)
            return 1
    try:
        run_test(bin_dir, artefacts)
    except SessionFailure as failure:
        print(f"{name} FAILED: {failure}", file=sys.stderr)
        return 1
    return 0


def main():
    return run_from_command_line("recovery test", __doc__, run)


if __name__ == "__main__":
    sys.exit(main())
