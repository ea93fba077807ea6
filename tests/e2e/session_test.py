#!/usr/bin/env python3
"""A whole editing session in a real window, driven only by real input events.

Starts orrelis-editor on a private X server (Xvfb, xcb platform) and works as a user would, with xdotool:
opens the demo data file through File -> "Загрузить" and the file dialog, moves the selection with an arrow
key, opens the sector editor with Enter, adds a sun with Ctrl+S and confirms its dialog, adds a station from
the context menu at a clicked point and confirms it, closes the editor with Esc, toggles a gate with Ctrl and
an arrow key, saves with Ctrl+S, saves once more under another name without changes, and exits through the
File menu. Then the saved file must hold exactly these changes and the second save the same bytes.

Screenshots of the main window, the sector editor and the dialogs land in the artefact folder.

usage: session_test.py BIN_DIR ARTEFACT_DIR
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

WINDOW_TIMEOUT = 60.0
POLL = 0.05

# Main menu "&Файл" relative to the main window's top left corner, and the OK button of an object dialog
# relative to the dialog's bottom right corner (OK and "Отмена" sit in one row at the bottom right).
FILE_MENU_OFFSET = (26, 9)
OK_BUTTON_FROM_BOTTOM_RIGHT = (138, 23)
# A point of the sector picture, relative to the sector editor's top left corner (above the origin's row).
PICTURE_POINT = (560, 180)

DIRECTIONS = {"Right": (1, 0), "Left": (-1, 0), "Down": (0, 1), "Up": (0, -1)}
GATE_FIELDS = {"Right": ("GateRight", "GateLeft"), "Left": ("GateLeft", "GateRight"),
               "Down": ("GateDown", "GateUp"), "Up": ("GateUp", "GateDown")}


class SessionFailure(Exception):
    pass


class Session:
    def __init__(self, bin_dir, artefacts, work):
        self.bin_dir = bin_dir
        self.artefacts = artefacts
        self.work = work
        self.xvfb = None
        self.editor = None
        self.env = dict(os.environ)

    # --- the X server and the program ------------------------------------------------------------------

    def start_display(self):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            display = pipe.readline().strip()
        if not display:
            raise SessionFailure("Xvfb did not start")
        runtime = os.path.join(self.work, "runtime")
        os.makedirs(runtime, mode=0o700)
        self.env.update({"DISPLAY": ":" + display, "QT_QPA_PLATFORM": "xcb", "QT_QPA_PLATFORMTHEME": "",
                         "XDG_RUNTIME_DIR": runtime, "HOME": self.work, "LC_ALL": "C.UTF-8"})

    def start_editor(self):
        log = open(os.path.join(self.artefacts, "editor.log"), "w")
        self.editor = subprocess.Popen([os.path.join(self.bin_dir, "orrelis-editor")], cwd=self.work,
                                       env=self.env, stdout=log, stderr=subprocess.STDOUT)

    def stop(self):
        for process in (self.editor, self.xvfb):
            if process and process.poll() is None:
                process.kill()
                process.wait()

    # --- xdotool ------------------------------------------------------------------------------------------

    def xdotool(self, *args):
        result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True)
        return result.stdout.strip()

    def find_windows(self, title):
        found = self.xdotool("search", "--onlyvisible", "--name", title)
        return [w for w in found.split() if w]

    def wait_window(self, title, what):
        deadline = time.monotonic() + WINDOW_TIMEOUT
        while time.monotonic() < deadline:
            if self.editor.poll() is not None:
                raise SessionFailure(f"the editor ended (exit code {self.editor.returncode}) "
                                     f"while waiting for {what}")
            windows = self.find_windows(title)
            if windows:
                return windows[-1]
            time.sleep(POLL)
        self.screenshot("timeout")
        raise SessionFailure(f"{what} (a window titled '{title}') did not appear within {WINDOW_TIMEOUT} s")

    def wait_gone(self, title, what):
        deadline = time.monotonic() + WINDOW_TIMEOUT
        while time.monotonic() < deadline:
            if not self.find_windows(title):
                return
            time.sleep(POLL)
        self.screenshot("timeout")
        raise SessionFailure(f"{what} (the window titled '{title}') did not close within {WINDOW_TIMEOUT} s")

    def geometry(self, window):
        values = {}
        for line in self.xdotool("getwindowgeometry", "--shell", window).splitlines():
            key, _, value = line.partition("=")
            values[key] = int(value) if value.lstrip("-").isdigit() else value
        return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]

    def focus(self, window):
        # There is no window manager: give the window the keyboard focus directly, and wait until the
        # server reports it there, so that no key of the next step reaches the window that had it before.
        deadline = time.monotonic() + WINDOW_TIMEOUT
        while time.monotonic() < deadline:
            self.xdotool("windowfocus", "--sync", window)
            if self.xdotool("getwindowfocus") == window:
                return
            time.sleep(POLL)
        self.screenshot("timeout")
        raise SessionFailure(f"window {window} did not take the keyboard focus within {WINDOW_TIMEOUT} s")

    def keys(self, window, *keys):
        self.focus(window)
        for key in keys:
            self.xdotool("key", "--clearmodifiers", key)

    def click(self, x, y, button="1"):
        self.xdotool("mousemove", "--sync", str(x), str(y))
        self.xdotool("click", button)

    def type_text(self, window, text):
        self.focus(window)
        self.xdotool("type", "--delay", "5", text)

    def enter_file_name(self, title, what, path):
        """Types a path into a file dialog once it holds the keyboard focus, and presses Enter."""
        dialog = self.wait_window(title, what)
        self.type_text(dialog, path)
        self.xdotool("key", "Return")

    def screenshot(self, name):
        path = os.path.join(self.artefacts, f"{name}.png")
        subprocess.run(["import", "-window", "root", path], env=self.env, capture_output=True)
        return path

    def screenshot_window(self, window, name):
        path = os.path.join(self.artefacts, f"{name}.png")
        subprocess.run(["import", "-window", window, path], env=self.env, capture_output=True)
        return path

    # --- steps of the session ----------------------------------------------------------------------------

    def file_menu(self, main, *keys):
        x, y, _, _ = self.geometry(main)
        self.focus(main)
        self.click(x + FILE_MENU_OFFSET[0], y + FILE_MENU_OFFSET[1])
        for key in keys:
            self.xdotool("key", key)

    def confirm_dialog(self, dialog):
        x, y, w, h = self.geometry(dialog)
        self.click(x + w - OK_BUTTON_FROM_BOTTOM_RIGHT[0], y + h - OK_BUTTON_FROM_BOTTOM_RIGHT[1])

    def wait_file_changed(self, path, old_stamp, what):
        deadline = time.monotonic() + WINDOW_TIMEOUT
        while time.monotonic() < deadline:
            if os.path.exists(path) and os.stat(path).st_mtime_ns != old_stamp:
                return
            time.sleep(POLL)
        raise SessionFailure(f"{what}: {path} was not written within {WINDOW_TIMEOUT} s")


def dump(bin_dir, path):
    result = subprocess.run([os.path.join(bin_dir, "orrelis-map"), "dump", path], capture_output=True,
                            text=True)
    if result.returncode != 0:
        raise SessionFailure(f"orrelis-map dump {path} failed: {result.stderr.strip()}")
    return json.loads(result.stdout)


def sector_at(universe, x, y):
    for sector in universe["Sectors"]:
        if sector["X"] == x and sector["Y"] == y:
            return sector
    return None


def choose_moves(universe):
    """The arrow key that moves from the start sector onto a sector, and the Ctrl+arrow gate from there."""
    start = (universe["Settings"]["StartSectorX"], universe["Settings"]["StartSectorY"])
    for move, (dx, dy) in DIRECTIONS.items():
        edited = (start[0] + dx, start[1] + dy)
        if not sector_at(universe, *edited):
            continue
        for gate, (gx, gy) in DIRECTIONS.items():
            if sector_at(universe, edited[0] + gx, edited[1] + gy):
                return move, edited, gate, (edited[0] + gx, edited[1] + gy)
    raise SessionFailure("the demo galaxy has no start sector with a neighbour that has a neighbour")


def check_changes(before, after, edited, gate, neighbour):
    """The saved galaxy differs from the opened one exactly by the session's edits."""
    problems = []
    if before["Settings"] != after["Settings"]:
        problems.append("the settings changed")
    if len(before["Sectors"]) != len(after["Sectors"]):
        problems.append("the number of sectors changed")
    own_field, other_field = GATE_FIELDS[gate]
    for old, new in zip(before["Sectors"], after["Sectors"]):
        cell = (old["X"], old["Y"])
        expected = dict(old)
        if cell == edited:
            expected[own_field] = 1 - old[own_field]
            for table in ("Suns", "Stations", "Ships", "Wares"):
                if new[table][:len(old[table])] != old[table]:
                    problems.append(f"sector {cell}: existing {table} changed")
                expected[table] = new[table]
            suns = new["Suns"][len(old["Suns"]):]
            stations = new["Stations"][len(old["Stations"]):]
            if len(suns) != 1 or (suns[0]["X"], suns[0]["Y"], suns[0]["Z"]) != (0, 0, 0):
                problems.append(f"sector {cell}: expected one new sun at the origin, found {suns}")
            if len(stations) != 1:
                problems.append(f"sector {cell}: expected one new station, found {stations}")
            else:
                number = stations[0]["Number"]
                for ship in new["Ships"][len(old["Ships"]):]:
                    if ship["OwnerKind"] != 2 or ship["Owner"] != number:
                        problems.append(f"sector {cell}: new ship {ship} is not docked at the new station")
                for ware in new["Wares"][len(old["Wares"]):]:
                    if ware["Owner"] != number:
                        problems.append(f"sector {cell}: new ware {ware} does not belong to the new station")
        elif cell == neighbour:
            expected[other_field] = 1 - old[other_field]
        if new != expected:
            changed = sorted(k for k in new if new[k] != expected.get(k))
            problems.append(f"sector {cell}: unexpected changes in {changed}")
    if problems:
        raise SessionFailure("the saved galaxy does not show exactly the session's edits:\n  " +
                             "\n  ".join(problems))


def run(bin_dir, artefacts):
    work = tempfile.mkdtemp(prefix="orrelis-session-")
    session = Session(bin_dir, artefacts, work)
    try:
        data_file = os.path.join(work, "galaxy.obj")
        second_file = os.path.join(work, "galaxy-again.obj")
        shutil.copy(os.path.join(bin_dir, "demo.obj"), data_file)
        before = dump(bin_dir, data_file)
        move, edited, gate, neighbour = choose_moves(before)

        session.start_display()
        session.start_editor()
        main = session.wait_window("^Редактор карт для Orrelis$", "the main window")

        session.file_menu(main, "Down", "Return")
        session.enter_file_name("^Загрузить$", "the open file dialog", data_file)
        main = session.wait_window(f"Редактор карт для Orrelis - \\({data_file}\\)", "the opened galaxy")

        session.keys(main, move)
        session.keys(main, "Return")
        editor = session.wait_window("^Редактирование сектора", "the sector editor")
        session.screenshot_window(editor, "sector-editor")

        session.keys(editor, "ctrl+s")
        sun = session.wait_window("^Солнце \\(ID", "the sun dialog")
        session.screenshot_window(sun, "sun-dialog")
        session.confirm_dialog(sun)
        session.wait_gone("^Солнце \\(ID", "the sun dialog")

        x, y, _, _ = session.geometry(editor)
        session.focus(editor)
        session.click(x + PICTURE_POINT[0], y + PICTURE_POINT[1], "3")
        session.xdotool("key", "Down", "Down", "Down", "Down", "Return")
        station = session.wait_window("^Станция \\(ID", "the station dialog")
        session.screenshot_window(station, "station-dialog")
        session.confirm_dialog(station)
        session.wait_gone("^Станция \\(ID", "the station dialog")
        session.screenshot_window(editor, "sector-editor-edited")

        session.keys(editor, "Escape")
        session.wait_gone("^Редактирование сектора", "the sector editor")

        session.keys(main, "ctrl+" + gate)
        stamp = os.stat(data_file).st_mtime_ns
        session.keys(main, "ctrl+s")
        session.wait_file_changed(data_file, stamp, "Ctrl+S")
        session.screenshot_window(main, "galaxy-map")

        # "Сохранить" is disabled again after the save, so the second item down is "Сохранить как...".
        session.file_menu(main, "Down", "Down", "Return")
        session.enter_file_name("^Сохранить как$", "the save file dialog", second_file)
        session.wait_window(f"Редактор карт для Orrelis - \\({second_file}\\)", "the galaxy saved as")

        session.file_menu(main, "Up", "Return")
        try:
            session.editor.wait(timeout=WINDOW_TIMEOUT)
        except subprocess.TimeoutExpired:
            session.screenshot("exit-timeout")
            raise SessionFailure(f"the editor did not exit within {WINDOW_TIMEOUT} s after File -> Выход")

        after = dump(bin_dir, data_file)
        check_changes(before, after, edited, gate, neighbour)
        with open(data_file, "rb") as a, open(second_file, "rb") as b:
            if a.read() != b.read():
                raise SessionFailure("a second save without changes gave different bytes")
        print(f"session passed: edited sector {edited}, gate {gate} to {neighbour}; screenshots in {artefacts}")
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
            print(f"session test: {tool} is missing (scripts/install-deps.sh installs it)", file=sys.stderr)
            return 1
    try:
        run(bin_dir, artefacts)
    except SessionFailure as failure:
        print(f"session test FAILED: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
