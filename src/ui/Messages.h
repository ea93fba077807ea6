#pragma once

#include "core/Economy.h"
#include "core/GameDataLoader.h"
#include "core/GameDataSaver.h"
#include "core/ReadDiagnostic.h"
#include "core/Validation.h"

#include <QString>

class QWidget;

namespace orrelis {

class TextDescriptions;

// The one door for message boxes, questions and file dialogs of the editor. The application holds one
// implementation; the real one shows modal Qt boxes, and tests put a scripted one in its place so that
// no test ever waits on a modal exec().
class Messages {
public:
    enum class SaveAnswer { Save, Discard, Cancel };
    enum class RecoveryAnswer { Recover, OpenSaved, Delete };
    enum class FolderAnswer { ChooseFolder, CopyTexts, Cancel };

    virtual ~Messages() = default;

    // An error message with one OK button.
    virtual void Error(QWidget* parent, const QString& text) = 0;
    // Unsaved changes exist: save them, throw them away, or cancel what was about to happen.
    virtual SaveAnswer AskSaveChanges(QWidget* parent, const QString& text) = 0;
    // A notice with one OK button: something the user should know that stopped nothing.
    virtual void Inform(QWidget* parent, const QString& text) = 0;
    // A question before an action that the user may still call off: true for yes.
    virtual bool AskYesNo(QWidget* parent, const QString& text) = 0;
    // Unsaved changes of an earlier run were found: recover them, open the file as saved (keeping them
    // for later), or delete them.
    virtual RecoveryAnswer AskRecovery(QWidget* parent, const QString& text) = 0;
    // File dialogs with the data file filter; an empty result means cancelled.
    virtual QString AskOpenFileName(QWidget* parent, const QString& folder) = 0;
    virtual QString AskSaveFileName(QWidget* parent, const QString& folder) = 0;
    // The game folder cannot be written: choose another game folder, copy the texts into the user's data
    // folder, or cancel what was about to be written.
    virtual FolderAnswer AskUnwritableFolder(QWidget* parent, const QString& text) = 0;
    // A folder dialog starting at `folder`; empty when cancelled.
    virtual QString AskFolder(QWidget* parent, const QString& title, const QString& folder) = 0;
};

// The system's reason for a failed file operation, in Russian ("на диске нет места").
QString SystemReasonText(int errorNumber);
// What failed, as the end of a sentence about the file `file` (whose name it does not repeat): "в папке
// /proc нельзя создать файл: нет такого файла или папки", "это не обычный файл (канал, устройство или
// сокет)".
QString FileErrorText(const FileError& error, const QString& file);
// "Файл <file> не сохранён: <FileErrorText>" (or that it was written but its folder not flushed)
QString FileNotSavedText(const QString& file, const FileError& error);
// "Файл не загружен: <file>: <FileErrorText>", as LoadFailureText words a file that does not load.
QString FileNotLoadedText(const QString& file, const FileError& error);
// A line of a reference file that the reader skipped or cut short: "<file>, строка <n>: <what>".
QString DiagnosticText(const ReadDiagnostic& diagnostic);
// "Файл <dataFile> не сохранён: резервная копия <original>.bak не записана: <FileErrorText>"
QString BackupNotWrittenText(const QString& dataFile, const QString& original, const FileError& error);

// The main window's caption ("Редактор карт для Orrelis"), before the name of the open file; every message
// box and question of the editor takes it as its title.
QString MainWindowCaption();
// Filter of the data file dialogs, in Qt's form.
QString DataFileFilter();

// The editor's wording of what core reports as data, in Russian (tr() source texts).

// A data file that did not load: "Файл не загружен: <file>: <reason>".
QString LoadFailureText(const QString& file, const LoadReport& report);
// Why a load stopped, as a phrase.
QString LoadReportText(const LoadReport& report);
// One refusal of the saver: "Сектор (07-03), корабль 12: корабль-владелец 9 не существует".
QString SaveFindingText(const SaveFinding& finding);
// A save that did not succeed, naming `file`.
QString SaveFailureText(const QString& file, const SaveResult& result);
// A save that dropped cleared "Отображать на галакт. карте" flags (the data file does not keep them), after
// "Сохранено: <file>" in the status bar: how many sectors.
QString MapFlagNotSavedStatusText(std::size_t sectors);
// The same, once in a message box: which sectors (their labels with cells, the first ten), why, and that
// the box is shown once for the open file.
QString MapFlagNotSavedText(const QStringList& sectors);

// A finding of the map check as a line: the sector's label with its cell (or "Галактика"), then what is
// wrong, races by name and number and ship classes by their codes' names: "Vega Harbour (02-07): корабль
// 12: раса «Сплит» (3) не летает на кораблях класса M0".
QString ValidationFindingText(const ValidationFinding& finding, FindingNames& names);

// A sector as the check's lines name it: its label with its cell (FindingSectorLabel), else
// "Сектор (RR-CC)".
QString SectorNameText(GridCell cell, const Universe& universe, const TextDescriptions* texts);
QString SectorNameText(GridCell cell, const std::string& label);
// A ware by its name in the texts where the ware catalogue gives it a number, else by class and index.
QString WareText(std::uint8_t wareClass, std::uint8_t wareIndex, const TextDescriptions* texts);
// A line of the check's analysis: the sector, then the note.
QString AnalysisNoteText(const AnalysisNote& note, const Universe& universe, const TextDescriptions* texts);


class MessageBoxMessages : public Messages {
public:
    void Error(QWidget* parent, const QString& text) override;
    void Inform(QWidget* parent, const QString& text) override;
    SaveAnswer AskSaveChanges(QWidget* parent, const QString& text) override;
    bool AskYesNo(QWidget* parent, const QString& text) override;
    RecoveryAnswer AskRecovery(QWidget* parent, const QString& text) override;
    QString AskOpenFileName(QWidget* parent, const QString& folder) override;
    QString AskSaveFileName(QWidget* parent, const QString& folder) override;
    FolderAnswer AskUnwritableFolder(QWidget* parent, const QString& text) override;
    QString AskFolder(QWidget* parent, const QString& title, const QString& folder) override;
};

} // namespace orrelis
