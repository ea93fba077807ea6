#pragma once

// A running editor on a program folder of its own: reference files written by the test, the demo data
// file made by the core, and scripted answers in place of every message box and file dialog.

#include "core/Cp1251.h"
#include "core/FileIo.h"
#include "core/NewDataFile.h"
#include "ui/EditorApp.h"
#include "ui/Forms.h"
#include "ui/Main.h"
#include "ui/Messages.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <memory>

namespace orrelis {

// Makes the document hold `sector` at its table position (its Number), with empty sectors of their own
// cells before it, as if the galaxy had been opened so: the sector editor edits the document's sector.
inline void PutSector(EditorApp& app, const SectorRecord& sector) {
    auto world = std::make_unique<Universe>(app.World());
    world->Sectors.Clear();
    for (std::uint8_t k = 1; k < sector.Number; ++k) {
        SectorRecord other = NewSectorRecord();
        other.Number = k;
        other.X = k;
        other.Y = k == sector.X && sector.Y == 0 ? 1 : 0;
        world->Sectors.Append(other);
    }
    world->Sectors.Append(sector);
    app.OpenGalaxy(std::move(world));
}

// The document opens its galaxy changed by `change`, as if its file had held it so: no step, not
// modified, the history started afresh.
inline void OpenChanged(EditorApp& app, const std::function<void(Universe&)>& change) {
    auto world = std::make_unique<Universe>(app.World());
    change(*world);
    app.OpenGalaxy(std::move(world));
}

// The same for the texts of "44001.txt".
inline void OpenChangedTexts(EditorApp& app, const std::function<void(TextDescriptions&)>& change) {
    TextDescriptions texts = app.Texts();
    change(texts);
    app.Doc().ReplaceTexts(texts);
}

// The galaxy changed by `change` as one step named `stepName`, as an edit changes it.
inline void EditGalaxy(EditorApp& app, const QString& stepName,
                       const std::function<void(Universe&)>& change) {
    auto world = std::make_unique<Universe>(app.World());
    change(*world);
    app.RestoreGalaxy(stepName, *world, app.Texts());
}

class ScriptedMessages : public Messages {
public:
    QStringList Errors;
    QStringList Notices;
    int SaveQuestions = 0;
    QList<SaveAnswer> SaveAnswers; // taken in turn; Cancel when none is left
    QStringList Questions;
    QList<bool> YesNoAnswers; // taken in turn; no when none is left
    QStringList OpenNames;    // taken in turn; cancelled when none is left
    QStringList SaveNames;
    QStringList RecoveryQuestions;
    QList<RecoveryAnswer> RecoveryAnswers; // taken in turn; OpenSaved when none is left
    QStringList FolderQuestions;
    QList<FolderAnswer> FolderAnswers; // taken in turn; Cancel when none is left
    QStringList FolderNames;           // taken in turn; cancelled when none is left

    void Error(QWidget*, const QString& text) override { Errors << text; }
    void Inform(QWidget*, const QString& text) override { Notices << text; }
    SaveAnswer AskSaveChanges(QWidget*, const QString&) override {
        ++SaveQuestions;
        return SaveAnswers.isEmpty() ? SaveAnswer::Cancel : SaveAnswers.takeFirst();
    }
    bool AskYesNo(QWidget*, const QString& text) override {
        Questions << text;
        return !YesNoAnswers.isEmpty() && YesNoAnswers.takeFirst();
    }
    RecoveryAnswer AskRecovery(QWidget*, const QString& text) override {
        RecoveryQuestions << text;
        return RecoveryAnswers.isEmpty() ? RecoveryAnswer::OpenSaved : RecoveryAnswers.takeFirst();
    }
    QString AskOpenFileName(QWidget*, const QString&) override {
        return OpenNames.isEmpty() ? QString() : OpenNames.takeFirst();
    }
    QString AskSaveFileName(QWidget*, const QString&) override {
        return SaveNames.isEmpty() ? QString() : SaveNames.takeFirst();
    }
    FolderAnswer AskUnwritableFolder(QWidget*, const QString& text) override {
        FolderQuestions << text;
        return FolderAnswers.isEmpty() ? FolderAnswer::Cancel : FolderAnswers.takeFirst();
    }
    QString AskFolder(QWidget*, const QString&, const QString&) override {
        return FolderNames.isEmpty() ? QString() : FolderNames.takeFirst();
    }
};

// Texts of the fixture's "44001.txt", UTF-8 here, Windows-1251 in the file.
inline const char* FixtureTexts() {
    return "// texts of the test galaxy\r\n"
           "715  \"Сектор\"\r\n"
           "839  \"ворота\"\r\n"
           "701  \"Вверх\"\r\n702  \"Вниз\"\r\n703  \"Влево\"\r\n704  \"Вправо\"\r\n"
           "751  \"Аргон\"\r\n752  \"Борон\"\r\n753  \"Сплит\"\r\n754  \"Паранид\"\r\n755  \"Теладиец\"\r\n"
           "756  \"Ксенон\"\r\n757  \"Пират\"\r\n758  \"Гонер\"\r\n809  \"Народ\"\r\n"
           "2100  \"Аргон TL\"\r\n2110  \"Аргон TS\"\r\n2130  \"Аргон M1\"\r\n2140  \"Аргон M2\"\r\n"
           "2150  \"Аргон M3\"\r\n2160  \"Аргон M4\"\r\n2170  \"Аргон M5\"\r\n"
           "2613  \"Лазер 1\"\r\n2623  \"Лазер 2\"\r\n2633  \"Лазер 3\"\r\n2643  \"Лазер 4\"\r\n2653  "
           "\"Лазер 5\"\r\n"
           "2663  \"Лазер 6\"\r\n2673  \"Лазер 7\"\r\n2683  \"Лазер 8\"\r\n2693  \"Лазер 9\"\r\n"
           "2713  \"Щит 1\"\r\n2723  \"Щит 5\"\r\n2733  \"Щит 25\"\r\n2743  \"Щит 125\"\r\n"
           "1020407  \"Vega Harbour\"\r\n"
           "1010307  \"Врата Севера\"\r\n"
           "1010407  \"Врата Прайма\"\r\n"
           "1030407  \"Столица\"\r\n";
}

inline bool WriteProgramFile(const QString& path, const std::string& utf8) {
    std::string bytes;
    Utf8ToCp1251(utf8, bytes);
    return WriteFileAtomically(QFile::encodeName(path).toStdString(), bytes);
}

struct EditorFixture {
    QTemporaryDir Folder;
    std::unique_ptr<EditorApp> App;
    ScriptedMessages* Script = nullptr;
    std::unique_ptr<Forms> Windows;

    explicit EditorFixture(bool withTexts = true, bool withStations = true) {
        if (withTexts)
            WriteProgramFile(File("44001.txt"), FixtureTexts());
        if (withStations)
            WriteProgramFile(File("Stations.dat"), "");
        WriteFileAtomically(QFile::encodeName(DemoPath()).toStdString(), NewDemoDataFileImage());
        App = std::make_unique<EditorApp>(Folder.path());
        auto script = std::make_unique<ScriptedMessages>();
        Script = script.get();
        App->SetMessages(std::move(script));
        Windows = CreateForms(*App);
    }
    ~EditorFixture() {
        if (Windows)
            delete Windows->MainForm;
    }

    QString File(const QString& name) const { return QDir(Folder.path()).filePath(name); }
    QString DemoPath() const { return File(QStringLiteral("demo.obj")); }
    TMainForm& Main() const { return *Windows->MainForm; }
    bool OpenDemo() { return Main().OpenFile(DemoPath()); }
};

} // namespace orrelis
