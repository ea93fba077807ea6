#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

namespace orrelis {

// The windows whose keys the table holds.
enum class KeyWindow : std::uint8_t { GalaxyMap, SectorEditor };

// One line of the key table: what some keys of a window do. A line that names a command gives that
// action of the window (by its object name) exactly these keys, the first of them the one that its
// tool tip names; a line without a command is a key that the window's own key handler takes.
struct KeyBinding {
    KeyWindow Window = KeyWindow::GalaxyMap;
    const char* Command = nullptr;
    const char* What = nullptr; // translation source in the context "orrelis::KeyTable"
    QList<QKeySequence> Keys;
};

// Every key of the galaxy map and the sector editor, window by window in the order of their menus. The
// windows take the keys of their commands from here, their menus show all of a command's keys, and the
// keys window lists the table.
const std::vector<KeyBinding>& KeyTable();

// The keys of a window's command; none when the table gives it none.
QList<QKeySequence> CommandKeys(KeyWindow window, const QString& command);

// The keys as a menu shows them: "Shift+Del, Ctrl+X", in the toolkit's names of the keys.
QString KeysText(const QList<QKeySequence>& keys);
// What the line's keys do, and the window's name, in the interface's language.
QString KeyWhatText(const KeyBinding& binding);
QString KeyWindowText(KeyWindow window);

} // namespace orrelis
