#include "ui/GameText.h"

#include "core/Cp1251.h"

QString FromGameText(const std::string& cp1251) { return QString::fromStdString(orrelis::Cp1251ToUtf8(cp1251)); }

bool ToGameText(const QString& text, std::string& out) { return orrelis::Utf8ToCp1251(text.toStdString(), out); }
