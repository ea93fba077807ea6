#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace orrelis {

// The language of the interface. The editor's own texts are written in Russian (the game and its texts
// are Russian); English comes from the translation built from translations/orrelis-editor_en.ts. Qt's own
// texts (the file and colour dialogs, the buttons of message boxes, the menus of text fields) follow:
// Russian loads Qt's Russian translation, English needs none.
enum class Language { Russian, English };

// "ru" or "en" (any case); nothing for another name.
std::optional<Language> ParseLanguage(const QString& name);

// The language asked for on the command line (`option`, empty when not given), else by ORRELIS_LANGUAGE,
// else Russian. Nothing when the name given is not a language of the editor.
std::optional<Language> ChooseLanguage(const QString& option);

// The locale of the interface's language (digit groups of numbers; the default locale, so that Qt's own
// dialogs write dates and file types in it too).
QLocale InterfaceLocale();

// Replaces the translators of the application by those of `language` and makes its locale the default;
// call it before the windows are made. False when a translation could not be loaded (`missing` names the
// file); the texts it would have translated stay as they were, everything else still works.
bool InstallLanguage(Language language, QString* missing = nullptr);

} // namespace orrelis
