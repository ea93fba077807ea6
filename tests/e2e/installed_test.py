#!/usr/bin/env python3
"""The installed editor, run by an ordinary user, in a real window.

Installs the build tree into a scratch prefix (cmake --install), whose program folder the user cannot
write, and starts the installed orrelis-editor as the user "nobody" on a private X server, with a home of
its own, on a copy of the installed demo kept in a folder of the user's. There it toggles a gate, saves
with Ctrl+S, answers the editor's one question about the game folder with its default ("Скопировать
тексты"), writes "00749.bod" from the File menu and exits. Then every file must be where it belongs: the
data file saved with its backup beside it, the texts and their backup and "00749.bod" in
$XDG_DATA_HOME/orrelis-map-editor/, that folder remembered as the game folder in the settings, and the
program folder as it was installed.

usage: installed_test.py BUILD_DIR ARTEFACT_DIR [--language en|ru]
"""

import configparser
import hashlib
import os
import pwd
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from session_test import CAPTIONS, WINDOW_TIMEOUT, Session, SessionFailure, choose_moves, dump  # noqa: E402

USER = "nobody"
# The message boxes' caption in each language: the main window's own.
BOX_CAPTIONS = {"ru": "^Редактор карт для Orrelis$", "en": "^Orrelis Map Editor$"}
# File menu items from the top, counted by Down (a disabled item is passed over): "Новый", "Загрузить",
# "Последние файлы", "Сохранить как..." ("Сохранить" is disabled after the save), "Сформировать 00749.bod".
EXPORT_KEYS = ("Down", "Down", "Down", "Down", "Down", "Return")


def folder_digest(folder):
    """The names and contents of every file under `folder`."""
    digest = {}
    for root, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                digest[os.path.relpath(path, folder)] = hashlib.sha256(f.read()).hexdigest()
    return digest


class InstalledSession(Session):
    def __init__(self, program, artefacts, work, language, home, data_file):
        super().__init__(os.path.dirname(program), artefacts, work, language)
        self.program = program
        self.home = home
        self.data_file = data_file
        self.user = pwd.getpwnam(USER)

    def start_editor(self):
        runtime = os.path.join(self.home, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        os.chown(runtime, self.user.pw_uid, self.user.pw_gid)
        self.env.update({"HOME": self.home, "XDG_RUNTIME_DIR": runtime,
                         "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
                         "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
                         "XDG_DATA_HOME": os.path.join(self.home, ".local", "share")})
        log = open(os.path.join(self.artefacts, "editor.log"), "w")
        as_user = {}
        if os.geteuid() == 0:
            as_user = {"user": self.user.pw_uid, "group": self.user.pw_gid, "extra_groups": []}
        self.editor = subprocess.Popen([self.program, "--language", self.language, self.data_file],
                                       cwd=self.home, env=self.env, stdout=log, stderr=subprocess.STDOUT,
                                       **as_user)


def install(build, prefix):
    result = subprocess.run(["cmake", "--install", build, "--prefix", prefix], capture_output=True, text=True)
    if result.returncode != 0:
        raise SessionFailure(f"cmake --install failed:\n{result.stdout}{result.stderr}")
    program = os.path.join(prefix, "bin", "orrelis-editor")
    folder = os.path.dirname(os.path.realpath(program))
    # As a package leaves it: nobody but root may write there (a user who runs the test owns the prefix).
    set_writable(folder, False)
    return program, folder


def set_writable(folder, writable):
    for root, dirs, _ in os.walk(folder):
        for name in [root] + [os.path.join(root, n) for n in dirs]:
            os.chmod(name, 0o755 if writable else 0o555)


def check_files(data_file, demo, program_folder, installed, home, original_texts):
    problems = []
    with open(demo, "rb") as f:
        demo_bytes = f.read()
    with open(data_file, "rb") as f:
        if f.read() == demo_bytes:
            problems.append(f"{data_file} was not saved")
    backup = data_file + ".bak"
    if not os.path.exists(backup) or open(backup, "rb").read() != demo_bytes:
        problems.append(f"{backup} does not hold the data file as it was opened")
    user_texts = os.path.join(home, ".local", "share", "orrelis-map-editor")
    for name in ("44001.txt", "44001.txt.bak", "00749.bod"):
        if not os.path.isfile(os.path.join(user_texts, name)):
            problems.append(f"no {name} in {user_texts}")
    texts_backup = os.path.join(user_texts, "44001.txt.bak")
    if os.path.isfile(texts_backup) and open(texts_backup, "rb").read() != original_texts:
        problems.append(f"{texts_backup} is not the installed 44001.txt")
    if folder_digest(program_folder) != installed:
        problems.append(f"the program folder {program_folder} changed")
    settings = configparser.ConfigParser(interpolation=None)
    settings.read(os.path.join(home, ".config", "orrelis-map-editor", "orrelis-editor.conf"))
    chosen = settings.get("General", "GameFolder", fallback="")
    if os.path.realpath(chosen) != os.path.realpath(user_texts):
        problems.append(f"the settings name the game folder '{chosen}', not {user_texts}")
    if problems:
        raise SessionFailure("files are not where they belong:\n  " + "\n  ".join(problems))


def run(build, artefacts, language):
    os.makedirs(artefacts, exist_ok=True)
    captions = CAPTIONS[language]
    work = tempfile.mkdtemp(prefix="orrelis-installed-")
    os.chmod(work, 0o755)
    user = pwd.getpwnam(USER)
    home = os.path.join(work, "home")
    session = None
    program_folder = None
    try:
        program, program_folder = install(build, os.path.join(work, "prefix"))
        installed = folder_digest(program_folder)
        with open(os.path.join(program_folder, "44001.txt"), "rb") as f:
            original_texts = f.read()
        demo = os.path.join(program_folder, "demo.obj")
        maps = os.path.join(home, "maps")
        os.makedirs(maps)
        data_file = os.path.join(maps, "galaxy.obj")
        shutil.copy(demo, data_file)
        for root, dirs, files in os.walk(home):
            for name in [root] + [os.path.join(root, n) for n in dirs + files]:
                os.chown(name, user.pw_uid, user.pw_gid)
        before = dump(program_folder, data_file)
        move, _, gate, _ = choose_moves(before)

        session = InstalledSession(program, artefacts, work, language, home, data_file)
        session.start_display()
        session.start_editor()
        main = session.wait_window(f"{captions['main']} - \\({data_file}\\)", "the opened galaxy")
        session.keys(main, move)
        session.keys(main, "ctrl+" + gate)
        stamp = os.stat(data_file).st_mtime_ns
        session.keys(main, "ctrl+s")
        box = session.wait_box(BOX_CAPTIONS[language], "the question about the game folder")
        session.screenshot_window(box, "game-folder-question")
        session.keys(box, "Return")
        session.wait_file_changed(data_file, stamp, "Ctrl+S after the question")

        scene = os.path.join(home, ".local", "share", "orrelis-map-editor", "00749.bod")
        session.file_menu(main, *EXPORT_KEYS)
        session.wait_until(lambda: os.path.exists(scene), lambda: f"{scene} was not written", screenshot=True)
        session.screenshot_window(main, "exported")
        session.file_menu(main, "Up", "Return")
        try:
            session.editor.wait(timeout=WINDOW_TIMEOUT)
        except subprocess.TimeoutExpired:
            session.screenshot("exit-timeout")
            raise SessionFailure(f"the editor did not exit within {WINDOW_TIMEOUT} s after File -> Exit")
        check_files(data_file, demo, program_folder, installed, home, original_texts)
        print(f"installed editor passed as {USER}: files in {maps} and {os.path.dirname(scene)}")
    finally:
        if session:
            session.stop()
        if program_folder:
            set_writable(program_folder, True)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    if len(sys.argv) not in (3, 5) or (len(sys.argv) == 5 and sys.argv[3] != "--language"):
        sys.exit(__doc__)
    try:
        run(sys.argv[1], sys.argv[2], sys.argv[4] if len(sys.argv) == 5 else "ru")
    except SessionFailure as failure:
        print(f"installed editor test failed: {failure}")
        sys.exit(1)
