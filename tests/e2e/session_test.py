#!/usr/bin/env python3
"""A whole editing session in a real window, driven only by real input events.

Starts orrelis-editor on a private X server (Xvfb, xcb platform) and works as a user would, with xdotool:
opens the demo data file through File -> "Загрузить" and the file dialog, moves the selection with an arrow
key, opens the sector editor with Enter, adds a sun with Ctrl+S, types its X coordinate straight away and
confirms the dialog with Enter, adds a station from the context menu at a clicked point, types its X
coordinate straight away and confirms it with OK, closes the editor with Esc, toggles a gate with Ctrl and
an arrow key, saves with Ctrl+S, saves once more under another name without changes, and exits through the
File menu. Then the saved file must hold exactly these changes and the second save the same bytes.

A third session draws a gate route with Shift+click, takes it away with Esc and switches the map to the
jumps view.

Screenshots of the main window, the sector editor and the dialogs land in the artefact folder. With
--language en the editor runs with its English interface and the same session finds its windows by their
English captions.

usage: session_test.py BIN_DIR ARTEFACT_DIR [--language en|ru]
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

WINDOW_TIMEOUT = 60.0
POLL = 0.05

# Main menu "&Файл" ("&File") relative to the main window's top left corner, and the OK button of an object dialog
# relative to the dialog's bottom right corner (OK and "Отмена" sit in one row at the bottom right).
FILE_MENU_OFFSET = (16, 9)
OK_BUTTON_FROM_BOTTOM_RIGHT = (138, 23)
# A point of the sector picture, relative to the sector editor's top left corner (above the origin's row).
PICTURE_POINT = (560, 180)
# What is typed into the first field (Координата X) of the new sun's and the new station's dialogs as soon
# as they open, and the coordinate each dialog takes from it (held to a multiple of 100).
SUN_X_TYPED, SUN_X = "123456", 123400
STATION_X_TYPED, STATION_X = "-56789", -56700

# Window captions (regular expressions) in each language of the interface.
CAPTIONS = {
    "ru": {"main": "Редактор карт для Orrelis", "open": "^Загрузить$", "save as": "^Сохранить как$",
           "editor": "^Редактирование сектора", "sun": "^Солнце \\(ID", "station": "^Станция \\(ID",
           "find": "^Найти$"},
    "en": {"main": "Orrelis Map Editor", "open": "^Open$", "save as": "^Save As$",
           "editor": "^Sector Editor", "sun": "^Sun \\(ID", "station": "^Station \\(ID",
           "find": "^Find$"},
}

DIRECTIONS = {"Right": (1, 0), "Left": (-1, 0), "Down": (0, 1), "Up": (0, -1)}
GATE_FIELDS = {"Right": ("GateRight", "GateLeft"), "Left": ("GateLeft", "GateRight"),
               "Down": ("GateDown", "GateUp"), "Up": ("GateUp", "GateDown")}


class SessionFailure(Exception):
    pass


class Session:
    def __init__(self, bin_dir, artefacts, work, language):
        self.bin_dir = bin_dir
        self.language = language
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
                         "XDG_RUNTIME_DIR": runtime, "HOME": self.work, "LC_ALL": "C.UTF-8",
                         # No recovery file of a user's (or of another test's) may be offered here.
                         "XDG_CACHE_HOME": os.path.join(self.work, "cache")})

    def start_editor(self):
        log = open(os.path.join(self.artefacts, "editor.log"), "w")
        self.editor = subprocess.Popen([os.path.join(self.bin_dir, "orrelis-editor"), "--language", self.language],
                                       cwd=self.work,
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

    def find_boxes(self, title):
        """The windows titled `title` that stand for another window (a message box of the main window, which
        has the main window's caption too)."""
        def transient(window):
            found = subprocess.run(["xprop", "-id", window, "WM_TRANSIENT_FOR"], env=self.env,
                                   capture_output=True, text=True).stdout
            return "window id #" in found
        return [w for w in self.find_windows(title) if transient(w)]

    def wait_box(self, title, what):
        return self.wait_window(title, what, self.find_boxes)

    def wait_until(self, condition, failure, screenshot=True):
        """Polls `condition` until it gives a true value, which it returns; after WINDOW_TIMEOUT, a
        SessionFailure with the text `failure()` gives (and a screenshot of the screen)."""
        deadline = time.monotonic() + WINDOW_TIMEOUT
        while time.monotonic() < deadline:
            found = condition()
            if found:
                return found
            time.sleep(POLL)
        if screenshot:
            self.screenshot("timeout")
        raise SessionFailure(failure())

    def wait_window(self, title, what, find=None):
        """The last window titled `title` that `find` (find_windows by default) gives, once there is one."""
        def shown():
            if self.editor.poll() is not None:
                raise SessionFailure(f"the editor ended (exit code {self.editor.returncode}) "
                                     f"while waiting for {what}")
            windows = (find or self.find_windows)(title)
            return windows[-1] if windows else None
        return self.wait_until(shown, lambda: f"{what} (a window titled '{title}') did not appear within "
                                              f"{WINDOW_TIMEOUT} s")

    def wait_gone(self, title, what):
        self.wait_until(lambda: not self.find_windows(title),
                        lambda: f"{what} (the window titled '{title}') did not close within {WINDOW_TIMEOUT} s")

    def geometry(self, window):
        values = {}
        for line in self.xdotool("getwindowgeometry", "--shell", window).splitlines():
            key, _, value = line.partition("=")
            values[key] = int(value) if value.lstrip("-").isdigit() else value
        return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]

    def focus(self, window):
        # There is no window manager: give the window the keyboard focus directly, and wait until the
        # server reports it there, so that no key of the next step reaches the window that had it before.
        def focused():
            self.xdotool("windowfocus", "--sync", window)
            return self.xdotool("getwindowfocus") == window
        self.wait_until(focused, lambda: f"window {window} did not take the keyboard focus within "
                                         f"{WINDOW_TIMEOUT} s")

    def wait_focused(self, window, what):
        """Waits until the window has taken the keyboard focus by itself, as a dialog does on opening."""
        self.wait_until(lambda: self.xdotool("getwindowfocus") == window,
                        lambda: f"{what} did not take the keyboard focus on opening within {WINDOW_TIMEOUT} s")

    def type_straight(self, window, what, number):
        """Types a number into a window that has just opened, without giving it the focus first. The keys
        go out by name: "xdotool type" maps a minus sign to a spare key code first, and the key that
        follows such a change of the keyboard map is lost."""
        self.wait_focused(window, what)
        self.xdotool("key", "--delay", "5", *["minus" if c == "-" else c for c in number])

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

    def open_in_editor(self, data_file):
        """Starts the editor on a display of its own and opens the data file through File -> Open and the
        file dialog; the main window that shows it."""
        captions = CAPTIONS[self.language]
        self.start_display()
        self.start_editor()
        main = self.wait_window(f"^{captions['main']}$", "the main window")
        self.file_menu(main, "Down", "Down", "Return")
        self.enter_file_name(captions["open"], "the open file dialog", data_file)
        return self.wait_window(f"{captions['main']} - \\({data_file}\\)", "the opened galaxy")

    def confirm_dialog(self, dialog):
        x, y, w, h = self.geometry(dialog)
        self.click(x + w - OK_BUTTON_FROM_BOTTOM_RIGHT[0], y + h - OK_BUTTON_FROM_BOTTOM_RIGHT[1])

    def wait_file_changed(self, path, old_stamp, what):
        self.wait_until(lambda: os.path.exists(path) and os.stat(path).st_mtime_ns != old_stamp,
                        lambda: f"{what}: {path} was not written within {WINDOW_TIMEOUT} s", screenshot=False)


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
            if len(suns) != 1 or (suns[0]["X"], suns[0]["Y"], suns[0]["Z"]) != (SUN_X, 0, 0):
                problems.append(f"sector {cell}: expected one new sun at X={SUN_X} on the X axis, found {suns}")
            if len(stations) != 1:
                problems.append(f"sector {cell}: expected one new station, found {stations}")
            elif stations[0]["X"] != STATION_X:
                problems.append(f"sector {cell}: the new station stands at X={stations[0]['X']}, "
                                f"not at the typed X={STATION_X}")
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


def run(bin_dir, artefacts, language):
    captions = CAPTIONS[language]
    work = tempfile.mkdtemp(prefix="orrelis-session-")
    session = Session(bin_dir, artefacts, work, language)
    try:
        data_file = os.path.join(work, "galaxy.obj")
        second_file = os.path.join(work, "galaxy-again.obj")
        shutil.copy(os.path.join(bin_dir, "demo.obj"), data_file)
        before = dump(bin_dir, data_file)
        move, edited, gate, neighbour = choose_moves(before)

        main = session.open_in_editor(data_file)

        session.keys(main, move)
        session.keys(main, "Return")
        editor = session.wait_window(captions["editor"], "the sector editor")
        session.screenshot_window(editor, "sector-editor")

        session.keys(editor, "ctrl+s")
        sun = session.wait_window(captions["sun"], "the sun dialog")
        # The dialog opens with the focus in its first field: typing goes there, and Enter confirms it.
        session.type_straight(sun, "the sun dialog", SUN_X_TYPED)
        session.screenshot_window(sun, "sun-dialog")
        session.xdotool("key", "Return")
        session.wait_gone(captions["sun"], "the sun dialog")

        x, y, _, _ = session.geometry(editor)
        session.focus(editor)
        session.click(x + PICTURE_POINT[0], y + PICTURE_POINT[1], "3")
        session.xdotool("key", "Down", "Down", "Down", "Down", "Return")
        station = session.wait_window(captions["station"], "the station dialog")
        session.type_straight(station, "the station dialog", STATION_X_TYPED)
        session.screenshot_window(station, "station-dialog")
        session.confirm_dialog(station)
        session.wait_gone(captions["station"], "the station dialog")
        session.screenshot_window(editor, "sector-editor-edited")

        session.keys(editor, "Escape")
        session.wait_gone(captions["editor"], "the sector editor")

        session.keys(main, "ctrl+" + gate)
        stamp = os.stat(data_file).st_mtime_ns
        session.keys(main, "ctrl+s")
        session.wait_file_changed(data_file, stamp, "Ctrl+S")
        session.screenshot_window(main, "galaxy-map")

        # "Новый", "Загрузить", "Последние файлы", then "Сохранить как..." ("Сохранить" is disabled again after
        # the save).
        session.file_menu(main, "Down", "Down", "Down", "Down", "Return")
        session.enter_file_name(captions["save as"], "the save file dialog", second_file)
        session.wait_window(f"{captions['main']} - \\({second_file}\\)", "the galaxy saved as")

        session.file_menu(main, "Up", "Return")
        try:
            session.editor.wait(timeout=WINDOW_TIMEOUT)
        except subprocess.TimeoutExpired:
            session.screenshot("exit-timeout")
            raise SessionFailure(f"the editor did not exit within {WINDOW_TIMEOUT} s after File -> Exit")

        after = dump(bin_dir, data_file)
        check_changes(before, after, edited, gate, neighbour)
        with open(data_file, "rb") as a, open(second_file, "rb") as b:
            if a.read() != b.read():
                raise SessionFailure("a second save without changes gave different bytes")
        print(f"session passed: edited sector {edited}, gate {gate} to {neighbour}; screenshots in {artefacts}")
    finally:
        session.stop()
        shutil.rmtree(work, ignore_errors=True)


# --- several objects at once -------------------------------------------------------------------------------
# A session of its own on a fresh copy of the demo galaxy: in the start sector's editor, a selection
# rectangle from empty space takes two stations, a drag of one moves both, Ctrl+C copies them; in the
# neighbouring sector's editor Ctrl+V pastes them; Ctrl+S saves. The dump must show the two stations moved,
# and their copies (with their wares and docked ships) at the ends of the neighbour's tables.

SCALE_STEPS = (6, 12, 18, 24, 30, 36, 48, 72, 144, 288, 576, 1152, 2304, 4608, 9216)
HIT_SIZES = {"Suns": 8, "Planets": 7, "Asteroids": 4, "Stations": 6, "Ships": 6, "Gates": 6}
VISIBLE = (230, 330, 880, 780)   # picture pixels surely inside the scroll box at the opening position
PLACE_MARGIN = 4


def drawn_points(sector, scale, gate_distance):
    """(table, index, column, row) of every object the sector view draws in the X-Y plane."""
    points = []
    for table in ("Suns", "Planets", "Asteroids", "Stations", "Ships"):
        for k, record in enumerate(sector[table]):
            if table == "Ships" and record["Relation"] != 9:
                continue
            points.append((table, k, int(record["X"] / scale) + 550, 550 - int(record["Y"] / scale)))
    d = abs(gate_distance)
    gates = (("GateUp", (0, d)), ("GateRight", (d, 0)), ("GateDown", (0, -d)), ("GateLeft", (-d, 0)))
    for flag, (x, y) in gates:
        if sector[flag]:
            points.append(("Gates", flag, int(x / scale) + 550, 550 - int(y / scale)))
    return points


def touches(point, left, top, right, bottom, margin=0):
    table, _, column, row = point
    r = HIT_SIZES[table] + margin
    return column + r >= left and column - r <= right and row + r >= top and row - r <= bottom


def choose_rectangle(sector, gate_distance):
    """A scale level, two stations and a rectangle (picture pixels) that touches those two and nothing else,
    starting on empty space, with room to drag the first station 40 pixels right and 30 down."""
    for level in range(6, 12):
        scale = SCALE_STEPS[level - 1] * 1000
        points = drawn_points(sector, scale, gate_distance)
        stations = [p for p in points if p[0] == "Stations"]
        for a in stations:
            for b in stations:
                if a[1] >= b[1]:
                    continue
                left, right = min(a[2], b[2]) - 10, max(a[2], b[2]) + 10
                top, bottom = min(a[3], b[3]) - 10, max(a[3], b[3]) + 10
                if left < VISIBLE[0] or top < VISIBLE[1] or right > VISIBLE[2] or bottom > VISIBLE[3]:
                    continue
                if a[2] + 40 > VISIBLE[2] or a[3] + 30 > VISIBLE[3]:
                    continue
                # The picture's place on the screen is known to a few pixels: what must be missed is
                # missed by a margin, and what must be hit is hit at a few pixels off its point too.
                others = [p for p in points if p not in (a, b)]
                if any(touches(p, left, top, right, bottom, PLACE_MARGIN) for p in others):
                    continue
                grabbed = [p for p in points if touches(p, a[2], a[3], a[2], a[3], PLACE_MARGIN)]
                if grabbed != [a]:
                    continue
                return level, scale, a, b, (left, top, right, bottom)
    raise SessionFailure("no two stations of the start sector can be taken alone with a rectangle")


def check_group_copy(before, after, source, target, a, b, scale):
    problems = []
    old_source, new_source = sector_at(before, *source), sector_at(after, *source)
    old_target, new_target = sector_at(before, *target), sector_at(after, *target)
    # Both stations moved by one offset: the drag's 40 pixels right and 30 down, give or take the few
    # pixels by which the picture's place on the screen was estimated; the grabbed one lands on a pixel.
    first, second = old_source["Stations"][a[1]], old_source["Stations"][b[1]]
    new_first = new_source["Stations"][a[1]]
    dx, dy = new_first["X"] - first["X"], new_first["Y"] - first["Y"]
    if abs(dx - 40 * scale) > 3 * scale or abs(dy + 30 * scale) > 3 * scale:
        problems.append(f"the grabbed station moved by ({dx}, {dy}), not about 40 pixels right and 30 down")
    if new_first["X"] % scale or new_first["Y"] % scale:
        problems.append(f"the grabbed station {new_first} does not lie on a pixel of the scale {scale}")
    moved = {a[1]: (first["X"] + dx, first["Y"] + dy), b[1]: (second["X"] + dx, second["Y"] + dy)}
    expected_source = json.loads(json.dumps(old_source))
    for k, (x, y) in moved.items():
        expected_source["Stations"][k]["X"], expected_source["Stations"][k]["Y"] = x, y
    if new_source != expected_source:
        changed = sorted(k for k in new_source if new_source[k] != expected_source.get(k))
        problems.append(f"source sector {source}: unexpected changes in {changed}")

    base = len(old_target["Stations"])
    pasted = new_target["Stations"][base:]
    if new_target["Stations"][:base] != old_target["Stations"]:
        problems.append(f"target sector {target}: its own stations changed")
    if len(pasted) != 2:
        problems.append(f"target sector {target}: expected two pasted stations, found {len(pasted)}")
    else:
        for offset, k in enumerate(sorted(moved)):
            station, original = pasted[offset], expected_source["Stations"][k]
            if station["Number"] != base + offset + 1:
                problems.append(f"pasted station {station} is not numbered {base + offset + 1}")
            if any(station[f] != original[f] for f in ("X", "Y", "Z", "StationType", "Race", "CallKind")):
                problems.append(f"pasted station {station} differs from the copied {original}")
            number = station["Number"]
            wares = [w for w in new_target["Wares"] if w["Owner"] == number]
            old_wares = [w for w in old_source["Wares"] if w["Owner"] == k + 1]
            if [(w["WareClass"], w["WareIndex"], w["Relation"]) for w in wares] != \
               [(w["WareClass"], w["WareIndex"], w["Relation"]) for w in old_wares]:
                problems.append(f"pasted station {number} does not have the wares of the copied one")
            docked = [s for s in new_target["Ships"] if s["OwnerKind"] == 2 and s["Owner"] == number]
            old_docked = [s for s in old_source["Ships"] if s["OwnerKind"] == 2 and s["Owner"] == k + 1]
            if len(docked) != len(old_docked):
                problems.append(f"pasted station {number}: {len(docked)} docked ships, "
                                f"{len(old_docked)} copied")
    for table in ("Suns", "Planets", "Asteroids", "Ships", "Wares"):
        if new_target[table][:len(old_target[table])] != old_target[table]:
            problems.append(f"target sector {target}: existing {table} changed")
    for old, new in zip(before["Sectors"], after["Sectors"]):
        if (old["X"], old["Y"]) not in (source, target) and old != new:
            problems.append(f"sector {(old['X'], old['Y'])} changed")
    if problems:
        raise SessionFailure("the group copy did not show in the saved galaxy:\n  " + "\n  ".join(problems))


def run_group_copy(bin_dir, artefacts, language):
    captions = CAPTIONS[language]
    work = tempfile.mkdtemp(prefix="orrelis-groups-")
    session = Session(bin_dir, artefacts, work, language)
    try:
        data_file = os.path.join(work, "groups.obj")
        shutil.copy(os.path.join(bin_dir, "demo.obj"), data_file)
        before = dump(bin_dir, data_file)
        source = (before["Settings"]["StartSectorX"], before["Settings"]["StartSectorY"])
        move, target = next(((m, (source[0] + dx, source[1] + dy)) for m, (dx, dy) in DIRECTIONS.items()
                             if sector_at(before, source[0] + dx, source[1] + dy)), (None, None))
        if not move:
            raise SessionFailure("the demo's start sector has no neighbour to paste into")
        level, scale, a, b, (left, top, right, bottom) = choose_rectangle(
            sector_at(before, *source), before["Settings"]["GateDistance"])

        main = session.open_in_editor(data_file)

        session.keys(main, "Return")
        editor = session.wait_window(captions["editor"], "the sector editor")
        session.keys(editor, *(["Next"] * (level - 6)))
        # The picture's pixel (0, 0) on the screen: the scroll box, inside its frame, shows it from (210, 310)
        # on, right below the menu bar and the tool bar.
        x, y, width, height = session.geometry(editor)
        origin = (x + 1 - 210, y + height - 562 + 35 + 1 - 310)

        def at(column, row):
            return str(origin[0] + column), str(origin[1] + row)

        session.xdotool("mousemove", "--sync", *at(left, top))
        session.xdotool("mousedown", "1")
        session.xdotool("mousemove", "--sync", *at((left + right) // 2, (top + bottom) // 2))
        session.xdotool("mousemove", "--sync", *at(right, bottom))
        session.screenshot_window(editor, "groups-rectangle")
        session.xdotool("mouseup", "1")

        drop = (a[2] + 40, a[3] + 30)
        session.xdotool("mousemove", "--sync", *at(a[2], a[3]))
        session.xdotool("mousedown", "1")
        session.xdotool("mousemove", "--sync", *at(a[2] + 20, a[3] + 15))
        session.xdotool("mousemove", "--sync", *at(*drop))
        session.xdotool("mouseup", "1")
        session.screenshot_window(editor, "groups-dragged")
        session.keys(editor, "ctrl+c", "Escape")
        session.wait_gone(captions["editor"], "the sector editor")

        session.keys(main, move, "Return")
        editor = session.wait_window(captions["editor"], "the sector editor of the neighbour")
        session.keys(editor, "ctrl+v")
        session.screenshot_window(editor, "groups-pasted")
        session.keys(editor, "Escape")
        session.wait_gone(captions["editor"], "the sector editor of the neighbour")

        stamp = os.stat(data_file).st_mtime_ns
        session.keys(main, "ctrl+s")
        session.wait_file_changed(data_file, stamp, "Ctrl+S after the group copy")
        session.stop()

        after = dump(bin_dir, data_file)
        check_group_copy(before, after, source, target, a, b, scale)
        print(f"group copy passed: two stations of {source} moved and pasted into {target}")
    finally:
        session.stop()
        shutil.rmtree(work, ignore_errors=True)

# --- a route on the map ------------------------------------------------------------------------------------
# A session of its own on the demo galaxy: with the start sector (6, 3) selected, Shift+click on (7, 2)
# draws the route through (6, 2); Esc takes it away; View -> "Переходы от стартового сектора" colours the
# start sector as no other. Checked on screenshots of the main window.

ROUTE_COLOUR = "srgb(255,96,0)"
START_HOPS_COLOUR = "srgb(0,170,0)"
MAP_CLIENT_HEIGHT, MAP_TOP = 442, 35   # the main window's client area below the menu bar, and the map in it


def pixel(path, x, y):
    result = subprocess.run(["convert", path, "-format", f"%[pixel:p{{{x},{y}}}]", "info:"],
                            capture_output=True, text=True)
    return result.stdout.strip()


def run_route(bin_dir, artefacts, language):
    work = tempfile.mkdtemp(prefix="orrelis-route-")
    session = Session(bin_dir, artefacts, work, language)
    try:
        data_file = os.path.join(work, "galaxy.obj")
        shutil.copy(os.path.join(bin_dir, "demo.obj"), data_file)
        main = session.open_in_editor(data_file)
        x, y, _, h = session.geometry(main)
        map_left, map_top = 1, h - MAP_CLIENT_HEIGHT + MAP_TOP

        def centre(column, row):  # in the window's own pixels
            return map_left + 36 * column + 38, map_top + 36 * row + 38

        def shows(name, column, row, colour):
            def looks():
                shot = session.screenshot_window(main, name)
                return pixel(shot, *centre(column, row)) == colour
            session.wait_until(looks, lambda: f"{name}: cell ({column}, {row}) is not {colour}")

        session.focus(main)
        cx, cy = centre(7, 2)
        session.xdotool("mousemove", "--sync", str(x + cx), str(y + cy))
        session.xdotool("keydown", "shift")
        session.xdotool("click", "1")
        session.xdotool("keyup", "shift")
        shows("route", 6, 2, ROUTE_COLOUR)
        session.keys(main, "Escape")
        session.wait_until(lambda: pixel(session.screenshot_window(main, "route-gone"), *centre(6, 2)) != ROUTE_COLOUR,
                           lambda: "Esc did not take the route away")
        # File, Edit, View (which opens on its first item): the second item is the jumps view.
        session.file_menu(main, "Right", "Right", "Down", "Return")
        shows("jumps-view", 6, 3, START_HOPS_COLOUR)
        print("route passed: Shift+click drew the route, Esc took it away, the jumps view coloured the map")
    finally:
        session.stop()
        shutil.rmtree(work, ignore_errors=True)


# --- find and edit ------------------------------------------------------------------------------------------
# A session of its own: Find (Ctrl+F) looks for the name of a ware that a station produces, with the kind
# filter on stations; Enter opens the sector editor with that station selected, Enter its dialog, which
# takes a new X; Esc and Ctrl+S save. The dump must show the station that orrelis-map find names first
# with that X, and nothing else changed.

def find_tool(bin_dir, *arguments):
    result = subprocess.run([os.path.join(bin_dir, "orrelis-map"), "find", *arguments], capture_output=True,
                            text=True)
    if result.returncode != 0:
        raise SessionFailure(f"orrelis-map find {' '.join(arguments)} failed: {result.stderr.strip()}")
    return result.stdout


def run_find_and_edit(bin_dir, artefacts, language):
    captions = CAPTIONS[language]
    work = tempfile.mkdtemp(prefix="orrelis-find-")
    session = Session(bin_dir, artefacts, work, language)
    try:
        data_file = os.path.join(work, "galaxy.obj")
        shutil.copy(os.path.join(bin_dir, "demo.obj"), data_file)
        texts = os.path.join(bin_dir, "44001.txt")
        # The name of a ware in a products list (7); of the stations found by it, the first is edited.
        wares = find_tool(bin_dir, data_file, "", "--kind", "ware", "--texts", texts)
        names = re.findall(r': ware \d+ "([^"]+)" \(station \d+, list 7\)', wares)
        if not names:
            raise SessionFailure("the demo galaxy has no ware in a products list")
        query = names[0]
        hits = json.loads(find_tool(bin_dir, data_file, query, "--kind", "station", "--texts", texts, "--json"))
        first = hits["Hits"][0]
        before = dump(bin_dir, data_file)

        main = session.open_in_editor(data_file)
        # The ware's name is Cyrillic: with a Russian group in the keyboard map, xdotool types it by
        # switching groups instead of remapping a spare key for each letter (which loses keys).
        subprocess.run(["setxkbmap", "us,ru"], env=session.env, capture_output=True)
        session.keys(main, "ctrl+f")
        find = session.wait_window(captions["find"], "the find window")
        session.type_text(find, query)
        # The kind filter follows the text field: Tab, then two steps down from "Всё" to the stations.
        session.xdotool("key", "Tab", "Down", "Down")
        session.screenshot_window(find, "find-window")
        session.xdotool("key", "Return")
        editor = session.wait_window(captions["editor"], "the sector editor on the found station")
        session.screenshot_window(editor, "sector-editor-found")
        session.keys(editor, "Return")
        station = session.wait_window(captions["station"], "the dialog of the found station")
        session.type_straight(station, "the dialog of the found station", STATION_X_TYPED)
        session.confirm_dialog(station)
        session.wait_gone(captions["station"], "the dialog of the found station")
        session.keys(editor, "Escape")
        session.wait_gone(captions["editor"], "the sector editor")
        stamp = os.stat(data_file).st_mtime_ns
        session.keys(main, "ctrl+s")
        session.wait_file_changed(data_file, stamp, "Ctrl+S")
        session.file_menu(main, "Up", "Return")
        session.editor.wait(timeout=WINDOW_TIMEOUT)

        after = dump(bin_dir, data_file)
        sector = sector_at(after, first["X"], first["Y"])
        edited = sector["Stations"][first["Number"] - 1]
        if edited["X"] != STATION_X:
            raise SessionFailure(f"station {first['Number']} of sector {first['X']},{first['Y']}, found by "
                                 f"\"{query}\", stands at X={edited['X']}, not {STATION_X}")
        edited["X"] = sector_at(before, first["X"], first["Y"])["Stations"][first["Number"] - 1]["X"]
        if after["Sectors"] != before["Sectors"]:
            raise SessionFailure("the find session changed more than the found station's X")
        print(f"find session passed: \"{query}\" found station {first['Number']} of {first['X']},{first['Y']}")
    finally:
        session.stop()
        shutil.rmtree(work, ignore_errors=True)


def main():
    arguments = sys.argv[1:]
    language = "ru"
    if len(arguments) == 4 and arguments[2] == "--language" and arguments[3] in CAPTIONS:
        language = arguments[3]
        arguments = arguments[:2]
    if len(arguments) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    bin_dir, artefacts = os.path.abspath(arguments[0]), os.path.abspath(arguments[1])
    os.makedirs(artefacts, exist_ok=True)
    for tool in ("Xvfb", "xdotool", "import", "convert"):
        if not shutil.which(tool):
            print(f"session test: {tool} is missing (scripts/install-deps.sh installs it)", file=sys.stderr)
            return 1
    try:
        run(bin_dir, artefacts, language)
        run_group_copy(bin_dir, artefacts, language)
        run_find_and_edit(bin_dir, artefacts, language)
        run_route(bin_dir, artefacts, language)
    except SessionFailure as failure:
        print(f"session test FAILED: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
