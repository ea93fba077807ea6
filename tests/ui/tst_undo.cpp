// Undo and redo: every kind of galaxy change undone and redone in the main window, the clipboard and the
// history across new changes, saving and opening; the steps of one opening of the sector editor.

#include "EditorFixture.h"

#include "ui/GalaxyMapWidget.h"
#include "core/UndoStack.h"
#include "ui/SectorEditor.h"
#include "ui/SectorProperty.h"
#include "ui/StartProperty.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace orrelis;

namespace {

std::string Cp(const char* utf8) {
    std::string out;
    Utf8ToCp1251(utf8, out);
    return out;
}

// Everything that undo must give back exactly, and what the window shows of it.
struct Shown {
    std::unique_ptr<Universe> World = std::make_unique<Universe>();
    CellTextTable Texts;
    GridCell Selection;
    QString Status0, Status1, Commands;
};

Shown Capture(EditorFixture& f) {
    Shown s;
    *s.World = f.App->World();
    const TextDescriptions& t = f.App->Texts();
    for (int cell = 0; cell < GridCells; ++cell)
        s.Texts[cell] = {t.CellGateText(cell), t.CellName(cell), t.CellDescription(cell)};
    TMainForm& m = f.Main();
    s.Selection = m.SelectedCell();
    s.Status0 = m.StatusText(0);
    s.Status1 = m.StatusText(1);
    for (QAction* a : {m.EditNewItem, m.EditCutItem, m.EditCopyItem, m.EditPasteItem, m.EditDeleteItem,
                       m.EditSectorItem, m.EditPropertyItem})
        s.Commands += a->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

void CompareShown(const Shown& actual, const Shown& expected) {
    QVERIFY(actual.World->Sectors == expected.World->Sectors);
    QVERIFY(actual.World->Settings == expected.World->Settings);
    QVERIFY(actual.Texts == expected.Texts);
    QCOMPARE(actual.Selection, expected.Selection);
    QCOMPARE(actual.Status0, expected.Status0);
    QCOMPARE(actual.Status1, expected.Status1);
    QCOMPARE(actual.Commands, expected.Commands);
}

enum class GalaxyStep {
    New,
    CutPaste,
    CopyPaste,
    Delete,
    Gate,
    SectorEditor,
    Properties,
    Settings,
    Compaction
};

// An object dialog that confirms or cancels at once, optionally changing the sector first.
class FakeDialog : public ObjectDialog {
public:
    bool Confirm = true;
    std::function<void(ObjectDialogProtocol&)> Edit;
    std::size_t (*CountOf)(const SectorRecord&) = nullptr;

    void Open(ObjectDialogProtocol& exchange) override {
        std::uint16_t number = exchange.DialogObjectNumber;
        if (number == 0 && CountOf)
            number = std::uint16_t(CountOf(exchange.DialogSector));
        if (Confirm && Edit)
            Edit(exchange);
        exchange.DialogObjectNumber = Confirm ? number : 0;
    }
};

} // namespace

Q_DECLARE_METATYPE(GalaxyStep)

class TestUndo : public QObject {
    Q_OBJECT
private slots:
    void galaxyStepUndoneAndRedone_data();
    void galaxyStepUndoneAndRedone();
    void newChangeDropsRedo();
    void keysUndoAndRedo();
    void saveKeepsTheHistoryAndUndoRaisesModified();
    void openingAFileClearsTheHistory();
    void clipboardFollowsItsSourceThroughUndo();
    void sectorEditorSessionIsOneGalaxyStep();
    void mapVisibilityFromTheSectorEditorIsAStep();
    void workingCopyFollowsEveryChange();
    void sectorEditorSteps();
    void sectorEditorRevertUndoesTheSessionToItsStart();
    void sectorEditorKeyMovesOfOneObjectAreOneStep();
    void sectorEditorBackAtTheOpeningReportsNoChange();
};

void TestUndo::galaxyStepUndoneAndRedone_data() {
    QTest::addColumn<GalaxyStep>("step");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("undoText");
    QTest::newRow("new") << GalaxyStep::New << 4 << 3 << "Отменить: создание сектора";
    QTest::newRow("cut and paste of the start sector")
        << GalaxyStep::CutPaste << 6 << 4 << "Отменить: вставка сектора";
    QTest::newRow("copy and paste onto a sector")
        << GalaxyStep::CopyPaste << 7 << 2 << "Отменить: вставка сектора";
    QTest::newRow("delete of the start sector")
        << GalaxyStep::Delete << 6 << 3 << "Отменить: удаление сектора";
    QTest::newRow("gate") << GalaxyStep::Gate << 6 << 3 << "Отменить: переключение ворот";
    QTest::newRow("sector editor") << GalaxyStep::SectorEditor << 6 << 3 << "Отменить: изменение сектора";
    QTest::newRow("sector properties with texts")
        << GalaxyStep::Properties << 7 << 3 << "Отменить: свойства сектора";
    QTest::newRow("game settings") << GalaxyStep::Settings << 6 << 3 << "Отменить: настройки игры";
    QTest::newRow("compaction") << GalaxyStep::Compaction << 6 << 3 << "Отменить: сжатие данных";
}

void TestUndo::galaxyStepUndoneAndRedone() {
    QFETCH(GalaxyStep, step);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(QString, undoText);
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TMainForm& m = f.Main();
    QVERIFY(!m.EditUndoItem->isEnabled());
    QCOMPARE(m.EditUndoItem->text(), QStringLiteral("Отменить"));
    // Preparations that are not themselves changes: the clipboard.
    if (step == GalaxyStep::CutPaste) {
        m.SelectCell(6, 3);
        m.EditCut();
    } else if (step == GalaxyStep::CopyPaste) {
        m.SelectCell(5, 2);
        m.EditCopy();
    }
    m.SelectCell(column, row);
    Shown before = Capture(f);
    switch (step) {
    case GalaxyStep::New:
        m.EditNew();
        break;
    case GalaxyStep::CutPaste:
    case GalaxyStep::CopyPaste:
        m.EditPaste();
        break;
    case GalaxyStep::Delete:
        m.EditDelete();
        break;
    case GalaxyStep::Gate:
        m.ToggleGate(0, 17);
        break;
    case GalaxyStep::SectorEditor: {
        TFormSector* editor = f.Windows->FormSector;
        QTimer::singleShot(0, editor, [editor] {
            editor->EditNextStation();
            editor->MoveSelected(5, 0);
            editor->EditDeleteAll();
            editor->FileClose();
        });
        m.EditSector();
        break;
    }
    case GalaxyStep::Properties: {
        TFormSectorP* dialog = f.Windows->FormSectorP;
        QTimer::singleShot(0, dialog, [dialog] {
            dialog->NameEdit->setText(QStringLiteral("Новый Прайм"));
            dialog->WayEdit->setText(QStringLiteral("Врата Нового"));
            dialog->DescriptionMemo->setPlainText(QStringLiteral("Окраина"));
            dialog->StartSector->setChecked(true);
            dialog->OKBitBtn->click();
        });
        m.EditProperty();
        break;
    }
    case GalaxyStep::Settings: {
        TFormStart* dialog = f.Windows->FormStart;
        QTimer::singleShot(0, dialog, [dialog] {
            dialog->CheatEnabled->setChecked(!dialog->CheatEnabled->isChecked());
            dialog->OKBitBtn->click();
        });
        m.FileProperty();
        break;
    }
    case GalaxyStep::Compaction:
        m.FileCompresData();
        break;
    }
    const Shown after = Capture(f);
    QVERIFY2(!(*after.World == *before.World) || !(after.Texts == before.Texts), "the step changed nothing");
    QVERIFY(m.EditUndoItem->isEnabled());
    QVERIFY(!m.EditRedoItem->isEnabled());
    QCOMPARE(m.EditUndoItem->text(), undoText);

    // A paste after a cut has used up the clipboard; undoing the move does not fill it again.
    if (step == GalaxyStep::CutPaste)
        before.Commands[3] = QLatin1Char('0');
    // The selection moves away; undo and redo bring it back with the galaxy.
    m.SelectCell(0, 9);
    m.EditUndo();
    CompareShown(Capture(f), before);
    QVERIFY(!m.EditUndoItem->isEnabled());
    QCOMPARE(m.EditRedoItem->text(),
             QString(undoText).replace(QStringLiteral("Отменить"), QStringLiteral("Повторить")));
    // Back at the galaxy as it was opened: nothing to save, no question on exit.
    QVERIFY(!f.App->Modified());
    QVERIFY(!m.FileSaveItem->isEnabled());

    m.SelectCell(0, 9);
    m.EditRedo();
    CompareShown(Capture(f), after);
    QVERIFY(m.EditUndoItem->isEnabled());
    QVERIFY(!m.EditRedoItem->isEnabled());
    QVERIFY(f.App->Modified());
    QVERIFY(m.FileSaveItem->isEnabled());
}

void TestUndo::newChangeDropsRedo() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TMainForm& m = f.Main();
    m.SelectCell(4, 3);
    m.EditNew();
    m.SelectCell(0, 0);
    m.EditNew();
    m.EditUndo();
    QVERIFY(m.EditRedoItem->isEnabled());
    m.SelectCell(5, 2);
    m.EditDelete();
    QVERIFY(!m.EditRedoItem->isEnabled());
    QCOMPARE(m.EditRedoItem->text(), QStringLiteral("Повторить"));
    m.EditRedo();
    QCOMPARE(SectorNumberAt(f.App->World(), 0, 0), 0u);
    QCOMPARE(m.Undo().Index(0), 2u);
    m.EditUndo();
    m.EditUndo();
    QCOMPARE(SectorNumberAt(f.App->World(), 4, 3), 0u);
    QVERIFY(SectorNumberAt(f.App->World(), 5, 2) != 0);
    QCOMPARE(f.App->World().Sectors.Count, 32);
}

void TestUndo::keysUndoAndRedo() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TMainForm& m = f.Main();
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    m.SelectCell(4, 3);
    m.EditNew();
    QTest::keyClick(m.Map(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(SectorNumberAt(f.App->World(), 4, 3), 0u);
    QTest::keyClick(m.Map(), Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(SectorNumberAt(f.App->World(), 4, 3) != 0);
    QTest::keyClick(m.Map(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(m.Map(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(SectorNumberAt(f.App->World(), 4, 3) != 0);
}

// Modified follows the galaxy: it is on while the galaxy differs from the one last saved, whichever way
// undo and redo move, and a galaxy back at the saved one asks nothing on exit.
void TestUndo::saveKeepsTheHistoryAndUndoRaisesModified() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TMainForm& m = f.Main();
    QSignalSpy turns(f.App.get(), &EditorApp::modifiedChanged);
    m.SelectCell(4, 3);
    m.EditNew();
    m.SelectCell(5, 2);
    m.EditDelete();
    m.FileSave();
    QVERIFY2(f.Script->Errors.isEmpty(), qPrintable(f.Script->Errors.join('\n')));
    QVERIFY(!f.App->Modified());
    QVERIFY(m.EditUndoItem->isEnabled());
    m.EditUndo();
    QVERIFY(f.App->Modified());
    QVERIFY(m.FileSaveItem->isEnabled());
    QVERIFY(SectorNumberAt(f.App->World(), 5, 2) != 0);
    m.EditUndo();
    QVERIFY(f.App->Modified());
    QCOMPARE(SectorNumberAt(f.App->World(), 4, 3), 0u);
    m.EditRedo();
    m.EditRedo();
    QVERIFY(!f.App->Modified());
    QVERIFY(!m.FileSaveItem->isEnabled());
    QCOMPARE(turns.size(), 4); // on, off on saving, on on the first undo, off on the last redo
    QCOMPARE(turns.last().first().toBool(), false);
    QVERIFY(m.close());
    QCOMPARE(f.Script->SaveQuestions, 0);
}

void TestUndo::openingAFileClearsTheHistory() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TMainForm& m = f.Main();
    m.SelectCell(4, 3);
    m.EditNew();
    m.EditNew(); // disabled on a sector: no step
    QCOMPARE(m.Undo().Index(0), 1u);
    m.EditUndo();
    QVERIFY(f.OpenDemo());
    QVERIFY(!m.EditUndoItem->isEnabled());
    QVERIFY(!m.EditRedoItem->isEnabled());
    QCOMPARE(m.Undo().Count(0), 0u);
}

// The clipboard names its source by table position: after an undo moved that position, deleting the
// source must still empty the clipboard.
void TestUndo::clipboardFollowsItsSourceThroughUndo() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TMainForm& m = f.Main();
    m.SelectCell(7, 3); // entry 6
    m.EditCopy();
    m.SelectCell(5, 2); // entry 1
    m.EditDelete();
    QCOMPARE(m.Clipboard().Sector.Number, 5);
    m.EditUndo();
    QCOMPARE(m.Clipboard().Sector.Number, 6);
    m.SelectCell(7, 3);
    m.EditDelete();
    QVERIFY(m.Clipboard().Empty());
    QVERIFY(!m.EditPasteItem->isEnabled());

    // A pending cut of a sector that an undo takes away again: nothing is left to move.
    m.SelectCell(4, 3);
    m.EditNew();
    m.EditCut();
    QVERIFY(m.EditPasteItem->isEnabled());
    m.EditUndo();
    QVERIFY(m.Clipboard().Empty());
    QVERIFY(!m.EditPasteItem->isEnabled());
    const std::size_t count = f.App->World().Sectors.Count;
    m.SelectCell(0, 0);
    m.EditPaste();
    QCOMPARE(f.App->World().Sectors.Count, count);
}

void TestUndo::sectorEditorSessionIsOneGalaxyStep() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TMainForm& m = f.Main();
    m.SelectCell(6, 3);
    const SectorRecord opened = m.CurrentSector();
    TFormSector* editor = f.Windows->FormSector;
    QTimer::singleShot(0, editor, [editor] {
        editor->EditDeleteAll();
        editor->EditNoChange();
        editor->EditNextStation();
        editor->MoveSelected(0, 3);
        editor->EditDelete();
        editor->FileClose();
    });
    m.EditSector();
    QCOMPARE(m.Undo().Index(0), 1u);
    const SectorRecord& edited = f.App->World().Sectors.at(opened.Number);
    QCOMPARE(edited.Stations.Count + 1u, opened.Stations.Count);
    m.EditUndo();
    QVERIFY(f.App->World().Sectors.at(opened.Number) == opened);

    // A session that changes nothing makes no step.
    QTimer::singleShot(0, editor, [editor] { editor->FileClose(); });
    m.EditSector();
    QCOMPARE(m.Undo().Index(0), 0u);
    QVERIFY(m.EditRedoItem->isEnabled());
}

// The map visibility alone is a change that the data file does not keep, so the sector editor reports
// no change for it; it is still a change of the galaxy, and undo must neither skip it nor apply an
// older step to a record that it no longer matches.
void TestUndo::mapVisibilityFromTheSectorEditorIsAStep() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TMainForm& m = f.Main();
    m.SelectCell(6, 3);
    const std::size_t number = m.CurrentSector().Number;
    QVERIFY(f.App->World().Sectors.at(number).ShowOnMap);
    TFormSectorP* dialog = f.Windows->FormSectorP;
    auto toggleVisibility = [dialog] {
        QTimer::singleShot(0, dialog, [dialog] {
            dialog->DrawBox->setChecked(!dialog->DrawBox->isChecked());
            dialog->OKBitBtn->click();
        });
    };
    toggleVisibility();
    m.EditProperty();
    QVERIFY(!f.App->World().Sectors.at(number).ShowOnMap);
    QCOMPARE(m.EditUndoItem->text(), QStringLiteral("Отменить: свойства сектора"));

    TFormSector* editor = f.Windows->FormSector;
    QTimer::singleShot(0, editor, [editor, toggleVisibility] {
        toggleVisibility();
        editor->FileProperty();
        editor->FileClose();
    });
    m.EditSector();
    QVERIFY(f.App->World().Sectors.at(number).ShowOnMap);
    QVERIFY(!f.App->Modified());
    QCOMPARE(m.EditUndoItem->text(), QStringLiteral("Отменить: изменение сектора"));

    m.EditUndo(); // the editor's change
    QVERIFY(!f.App->World().Sectors.at(number).ShowOnMap);
    QCOMPARE(m.EditRedoItem->text(), QStringLiteral("Повторить: изменение сектора"));
    m.EditUndo(); // the properties
    QVERIFY(f.App->World().Sectors.at(number).ShowOnMap);
    QVERIFY(!m.EditUndoItem->isEnabled());
    m.EditRedo();
    m.EditRedo();
    QVERIFY(f.App->World().Sectors.at(number).ShowOnMap);
}

// The selected sector's working copy is what the sector editor and the properties store back when
// they close, even unchanged: it must follow every change of the galaxy, or a cancelled dialog would
// take the change back without a step.
void TestUndo::workingCopyFollowsEveryChange() {
    EditorFixture f;
    QVERIFY(f.OpenDemo());
    TMainForm& m = f.Main();
    m.SelectCell(6, 3);
    m.FileCompresData();
    const std::size_t number = m.CurrentSector().Number;
    QVERIFY(m.CurrentSector() == f.App->World().Sectors.at(number));
    const SectorRecord compacted = f.App->World().Sectors.at(number);
    TFormSectorP* dialog = f.Windows->FormSectorP;
    QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
    m.EditProperty();
    QVERIFY(f.App->World().Sectors.at(number) == compacted);
    QCOMPARE(m.EditUndoItem->text(), QStringLiteral("Отменить: сжатие данных"));
}

namespace {

// A sector editor on its own, with object dialogs that answer at once.
struct SectorEditorFixture {
    std::unique_ptr<EditorApp> App = std::make_unique<EditorApp>(QDir::tempPath());
    std::unique_ptr<TFormSector> Form;
    FakeDialog Suns, Planets, Stations;
    std::unique_ptr<SectorRecord> Current = std::make_unique<SectorRecord>();

    SectorEditorFixture() {
        OpenChanged(*App, [](Universe& world) {
            world.Settings.GateDistance = 3600000;
            world.Settings.StartSectorX = 1;
            world.Settings.StartSectorY = 2;
        });
        Form = std::make_unique<TFormSector>(*App);
        Form->SetRandomSource([](int low, int) { return low; });
        Suns.CountOf = [](const SectorRecord& s) -> std::size_t { return s.Suns.Count; };
        Planets.CountOf = [](const SectorRecord& s) -> std::size_t { return s.Planets.Count; };
        Form->SetObjectDialog(SectorObjectKind::Sun, &Suns);
        Form->SetObjectDialog(SectorObjectKind::Planet, &Planets);
        *Current = NewSectorRecord();
        Current->Number = 3;
        Current->X = 6;
        Current->Y = 4;
        Current->Planets.Append(PlanetRecord{0, 720000, 360000, 0, 1, 4});
        Current->Planets.Append(PlanetRecord{0, -720000, 0, 0, 1, 5});
        Current->Suns.Append(SunRecord{0, 0, 720000, 0, 255, 200, 100});
        PutSector(*App, *Current);
        Form->FormShow(*Current, GateCaptionTexts{"up", "down", "left", "right"});
    }
    const SectorRecord& Edited() const { return Form->EditedSector(); }
    QString UndoText() const { return Form->UndoItem->isEnabled() ? Form->UndoItem->text() : QString(); }
};

} // namespace

// Each kind of step of the sector editor, undone and redone, in one opening.
void TestUndo::sectorEditorSteps() {
    SectorEditorFixture f;
    TFormSector& form = *f.Form;
    QVERIFY(!form.UndoItem->isEnabled());
    std::vector<std::unique_ptr<SectorRecord>> states;
    auto keep = [&] { states.push_back(std::make_unique<SectorRecord>(f.Edited())); };
    keep();

    form.EditCreateSun();
    QCOMPARE(f.UndoText(), QStringLiteral("Отменить: создание солнца"));
    keep();
    f.Planets.Edit = [](ObjectDialogProtocol& e) { e.DialogSector.Planets.at(1).View2 = 9; };
    form.OpenObjectDialog(FindViewItem(form.View(), PlanetKind, 1));
    QCOMPARE(f.UndoText(), QStringLiteral("Отменить: изменение объекта"));
    keep();
    form.OpenObjectDialog(FindViewItem(form.View(), PlanetKind, 2));
    form.OpenObjectDialog(FindViewItem(form.View(), PlanetKind, 2)); // confirmed without a change: no step
    QCOMPARE(f.UndoText(), QStringLiteral("Отменить: изменение объекта"));
    form.EditNextStation();
    // Drag planet 1 by the mouse.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QPoint p = form.ScreenPointOf(720000, 360000, 0);
    form.Image1MouseMove(p.x(), p.y());
    form.Image1MouseDown(Qt::LeftButton, p.x(), p.y());
    form.Image1MouseMove(p.x() + 10, p.y());
    form.Image1MouseUp(p.x() + 10, p.y());
    QCOMPARE(f.UndoText(), QStringLiteral("Отменить: перемещение объекта"));
    QVERIFY(f.Edited().Planets.at(1).X != 720000);
    keep();
    form.EditDelete(); // planet 1 is selected
    QCOMPARE(f.UndoText(), QStringLiteral("Отменить: удаление объекта"));
    QCOMPARE(f.Edited().Planets.Count, 1);
    keep();
    form.SetSectorPropertyDialog([](SectorPropertyValues& v, bool& changed) {
        v.Sector.Texture = 7;
        v.Name = Cp("Новое имя");
        changed = true;
        return true;
    });
    form.FileProperty();
    QCOMPARE(f.UndoText(), QStringLiteral("Отменить: свойства сектора"));
    QCOMPARE(f.App->Texts().CellName(CellIndex(6, 4)), Cp("Новое имя"));
    keep();
    form.EditDeleteAll();
    QCOMPARE(f.UndoText(), QStringLiteral("Отменить: удаление всех объектов"));
    keep();

    for (std::size_t k = states.size() - 1; k > 0; --k) {
        form.EditUndo();
        QVERIFY2(f.Edited() == *states[k - 1], qPrintable(QStringLiteral("undo to state %1").arg(k - 1)));
    }
    QVERIFY(!form.UndoItem->isEnabled());
    QVERIFY(f.App->Texts().CellName(CellIndex(6, 4)).empty());
    QVERIFY(!form.NoChangeItem->isEnabled());
    for (std::size_t k = 1; k < states.size(); ++k) {
        form.EditRedo();
        QVERIFY2(f.Edited() == *states[k], qPrintable(QStringLiteral("redo to state %1").arg(k)));
    }
    QVERIFY(!form.RedoItem->isEnabled());
    QCOMPARE(f.App->Texts().CellName(CellIndex(6, 4)), Cp("Новое имя"));
    QVERIFY(form.NoChangeItem->isEnabled());

    // A new change after an undo drops the redo.
    form.EditUndo();
    form.EditCreateSun();
    QVERIFY(!form.RedoItem->isEnabled());

    // The keys of the menu items.
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(form.RedoItem->isEnabled());
    QTest::keyClick(&form, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(!form.RedoItem->isEnabled());
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!form.RedoItem->isEnabled());
}

// "Отменить все изменения" undoes the session's steps back to the opening; they can be redone, and a
// session left there is no galaxy step.
void TestUndo::sectorEditorRevertUndoesTheSessionToItsStart() {
    SectorEditorFixture f;
    TFormSector& form = *f.Form;
    form.EditDeleteAll();
    const SectorRecord emptied = f.Edited();
    form.EditCreateSun();
    const SectorRecord withSun = f.Edited();
    QVERIFY(!(withSun == emptied));
    form.EditNoChange();
    QVERIFY(f.Edited() == *f.Current);
    QVERIFY(!form.NoChangeItem->isEnabled());
    QVERIFY(!form.SectorModified());
    QVERIFY(!form.UndoItem->isEnabled());
    QCOMPARE(form.RedoItem->text(), QStringLiteral("Повторить: удаление всех объектов"));
    QCOMPARE(f.App->Undo().Count(), 2u);
    QCOMPARE(form.View().SelectedItem, 0);

    form.EditRedo();
    QVERIFY(f.Edited() == emptied);
    QVERIFY(form.NoChangeItem->isEnabled());
    form.EditRedo();
    QVERIFY(f.Edited() == withSun);

    form.EditNoChange();
    QVERIFY(!form.FormHide(*f.Current));
    QCOMPARE(f.App->Undo().Depth(), 0u);
    QCOMPARE(f.App->Undo().Count(), 0u);
}

void TestUndo::sectorEditorKeyMovesOfOneObjectAreOneStep() {
    SectorEditorFixture f;
    TFormSector& form = *f.Form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QPoint p = form.ScreenPointOf(720000, 360000, 0);
    form.Image1MouseMove(p.x(), p.y());
    form.Image1MouseDown(Qt::LeftButton, p.x(), p.y());
    form.Image1MouseUp(p.x(), p.y()); // a click selects planet 1
    for (int k = 0; k < 5; ++k)
        QTest::keyClick(&form, Qt::Key_Right);
    const std::int32_t movedX = f.Edited().Planets.at(1).X;
    QVERIFY(movedX > 720000);
    QCOMPARE(f.UndoText(), QStringLiteral("Отменить: перемещение объекта"));
    form.EditUndo();
    QCOMPARE(f.Edited().Planets.at(1).X, 720000);
    QVERIFY(!form.UndoItem->isEnabled());
    // The selection comes back with the step.
    QCOMPARE(form.View().SelectedItem, FindViewItem(form.View(), PlanetKind, 1));
    form.EditRedo();
    QCOMPARE(f.Edited().Planets.at(1).X, movedX);
    // Moves there and back again make no step.
    form.EditUndo();
    QTest::keyClick(&form, Qt::Key_Right);
    QTest::keyClick(&form, Qt::Key_Left);
    form.EditCreateSun();
    form.EditUndo();
    QVERIFY(!form.UndoItem->isEnabled());
    QCOMPARE(f.Edited().Planets.at(1).X, 720000);
}

void TestUndo::sectorEditorBackAtTheOpeningReportsNoChange() {
    SectorEditorFixture f;
    TFormSector& form = *f.Form;
    form.EditCreateSun();
    form.EditCreateSun();
    form.EditUndo();
    form.EditUndo();
    QVERIFY(!form.NoChangeItem->isEnabled());
    form.EditRedo();
    QVERIFY(form.SectorModified());
    form.EditUndo();
    QVERIFY(!form.SectorModified());
    // A new sun deleted again leaves the sector as it was opened, too.
    form.EditCreateSun();
    QVERIFY(form.SectorModified());
    QVERIFY(form.View().SelectedItem != 0);
    form.EditDelete();
    QVERIFY(!form.SectorModified());
    QVERIFY(!form.NoChangeItem->isEnabled());
    SectorRecord result;
    QVERIFY(!form.FormHide(result));
    QVERIFY(result == *f.Current);
}

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
