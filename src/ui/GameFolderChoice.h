#pragma once

#include <QString>

class QWidget;

namespace orrelis {

class EditorApp;

// The user's own folder for the texts when the game folder cannot be written:
// $XDG_DATA_HOME/orrelis-map-editor (~/.local/share/orrelis-map-editor when the variable is not set).
QString UserTextsFolder();

enum class GameFolderWrite { Texts, Scene };

// Before the editor writes "44001.txt" (with its backup) or "00749.bod": when that file's folder cannot be
// written (the program's folder of an installed editor), says so once, in one sentence, and offers to
// choose a game folder or to copy the texts into UserTextsFolder(); the choice is remembered. False when
// the user called it off or the move failed (reported): nothing may be written then.
bool PrepareGameFolderWrite(EditorApp& app, QWidget* parent, GameFolderWrite what);

} // namespace orrelis
