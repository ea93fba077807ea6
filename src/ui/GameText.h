#pragma once

#include <QString>
#include <string>

// The one place where the game's Windows-1251 texts meet Qt's Unicode strings.

QString FromGameText(const std::string& cp1251);

// False when `text` holds a character that the game's code page cannot hold; `out` is then unchanged.
bool ToGameText(const QString& text, std::string& out);
