#pragma once

#include <QIcon>
#include <QString>

namespace orrelis {

// Tool bar icons of the main window, drawn by the editor itself so that they look the same on every
// desktop. `actionName` is the object name of the command (FileOpenItem, EditNewItem, ...); commands
// without a button get an empty icon.
QIcon EditorIcon(const QString& actionName);

} // namespace orrelis
