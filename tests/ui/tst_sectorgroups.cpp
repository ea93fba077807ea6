// The sector editor with several objects at once, driven by the real gestures: Ctrl and a click, the
// selection rectangle, group drags and arrow keys, group delete with its one question, copy and paste
// across openings and through the system clipboard's text, duplicate, and the context menu. Object
// dialogs are fakes that confirm at once.

#include "EditorFixture.h"
#include "json/UniverseJson.h"
#include "ui/SectorClipboard.h"
#include "ui/SectorEditor.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include <memory>

using namespace orrelis;

namespace {

constexpr std::int32_t Px = 36000; // world units per pixel at the opening scale

class CountingDialog : public ObjectDialog {
public:
    int Opens = 0;
    std::uint16_t OpenedWith = 0;
    void Open(ObjectDialogProtocol& exchange) override {
        ++Opens;
        OpenedWith = exchange.DialogObjectNumber;
    }
};

StationRecord Station(std::int32_t x, std::int32_t y, std::uint16_t type = 210) {
    StationRecord s;
    s.X = x;
    s.Y = y;
    s.StationType = type;
    s.CallKind = 5;
    s.Race = 1;
    return s;
}

ShipRecord Docked(std::uint16_t station) {
    ShipRecord s;
    s.OwnerKind = DockedAtStation;
    s.Owner = station;
    s.Relation = OnBoardList;
    s.ShipType = ShipM3;
    return s;
}

WareRecord Ware(std::uint16_t station) {
    WareRecord w;
    w.Owner = station;
    w.WareClass = 8;
    w.WareIndex = 1;
    return w;
}

} // namespace

class TestSectorGroups : public QObject {
    Q_OBJECT

    std::unique_ptr<EditorApp> app;
    ScriptedMessages* script = nullptr;
    std::unique_ptr<TFormSector> form;
    CountingDialog stations, suns;
    std::unique_ptr<SectorRecord> current;
    GateCaptionTexts captions{"up", "down", "left", "right"};

    void Open(const SectorRecord& sector) {
        *current = sector;
        PutSector(*app, sector);
        form->FormShow(*current, captions);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void Close() {
        form->hide();
        form->FormHide(*current);
    }

    QPoint At(std::int32_t xPixels, std::int32_t yPixels) const {
        return QPoint(550 + xPixels, 550 - yPixels);
    }

    void Move(QPoint p) { QTest::mouseMove(form->Picture(), p); }
    void Click(QPoint p, Qt::KeyboardModifiers modifiers = {}) {
        Move(p);
        QTest::mouseClick(form->Picture(), Qt::LeftButton, modifiers, p);
    }
    // A left drag from `from` to `to` through a point between them, as the toolkit reports it.
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {}) {
        Move(from);
        QTest::mousePress(form->Picture(), Qt::LeftButton, modifiers, from);
        Move((from + to) / 2);
        Move(to);
        QTest::mouseRelease(form->Picture(), Qt::LeftButton, modifiers, to);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(form.get(), key, modifiers);
    }
    void ContextMenuAt(QPoint p) {
        Move(p);
        QTest::mouseClick(form->Picture(), Qt::RightButton, {}, p);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, p, form->Picture()->mapToGlobal(p));
        QCoreApplication::sendEvent(form->Picture(), &menu);
        QTRY_VERIFY(form->PopupMenu1->isVisible());
    }

    // Sector 3 with a gate up at 100 pixels and stations 1..3 at (-50, 0), (50, 0) and (150, 80) pixels;
    // stations 1 and 2 each with a ware and a docked ship.
    static SectorRecord ThreeStations() {
        SectorRecord sector = NewSectorRecord();
        sector.Number = 3;
        sector.X = 6;
        sector.Y = 4;
        sector.GateUp = true;
        sector.Stations.Append(Station(-50 * Px, 0, 211));
        sector.Stations.Append(Station(50 * Px, 0, 212));
        sector.Stations.Append(Station(150 * Px, 80 * Px, 213));
        sector.Wares.Append(Ware(1));
        sector.Wares.Append(Ware(2));
        sector.Ships.Append(Docked(1));
        sector.Ships.Append(Docked(2));
        return sector;
    }

private slots:
    void init() {
        // The system clipboard outlives each test's editor.
        QGuiApplication::clipboard()->clear();
        app = std::make_unique<EditorApp>(QDir::tempPath());
        auto messages = std::make_unique<ScriptedMessages>();
        script = messages.get();
        app->SetMessages(std::move(messages));
        OpenChanged(*app, [](Universe& world) { world.Settings.GateDistance = 100 * Px; });
        form = std::make_unique<TFormSector>(*app);
        stations = {};
        suns = {};
        form->SetObjectDialog(SectorObjectKind::Station, &stations);
        form->SetObjectDialog(SectorObjectKind::Sun, &suns);
        current = std::make_unique<SectorRecord>();
    }

    void cleanup() {
        form.reset();
        app.reset();
    }

    // The select tool's gestures, one state at a time: a press on an object stays a click within a
    // pixel and becomes a drag beyond it; a press on empty space draws a rectangle; the press that the
    // toolkit sends after a double click is skipped; a command in the middle of a gesture ends it.
    void toolPassesThroughOneGestureAtATime() {
        using G = SectorSelectTool::Gesture;
        Open(ThreeStations());
        const SectorSelectTool& tool = form->Tool();
        QCOMPARE(tool.State(), G::Idle);
        const QPoint p = At(-50, 0);
        Move(p);
        QTest::mousePress(form->Picture(), Qt::LeftButton, {}, p);
        QCOMPARE(tool.State(), G::Pressed);
        Move(p + QPoint(1, 1));
        QCOMPARE(tool.State(), G::Pressed);
        Move(p + QPoint(5, 0));
        QCOMPARE(tool.State(), G::Dragging);
        Move(p + QPoint(1, 0)); // back within a click: still a drag
        QCOMPARE(tool.State(), G::Dragging);
        Move(p + QPoint(10, 0));
        QTest::mouseRelease(form->Picture(), Qt::LeftButton, {}, p + QPoint(10, 0));
        QCOMPARE(tool.State(), G::Idle);
        QCOMPARE(form->EditedSector().Stations.at(1).X, -40 * Px);

        Move(At(0, -100));
        QTest::mousePress(form->Picture(), Qt::LeftButton, {}, At(0, -100));
        QCOMPARE(tool.State(), G::Banding);
        Key(Qt::Key_Insert); // a new plane ends the rectangle
        QCOMPARE(tool.State(), G::Idle);
        QTest::mouseRelease(form->Picture(), Qt::LeftButton, {}, At(0, -100));
        Key(Qt::Key_Insert);

        Move(At(50, 0));
        form->Image1DblClick();
        QCOMPARE(tool.State(), G::AfterDoubleClick);
        QCOMPARE(stations.Opens, 1);
        Move(At(-40, 0));
        form->Image1MouseDown(Qt::LeftButton, 590, 550); // skipped: station 1 is not selected
        QCOMPARE(tool.State(), G::Idle);
        QCOMPARE(form->View().List.at(form->View().SelectedItem).Number, 2);
        form->Image1MouseDown(Qt::LeftButton, 510, 550);
        QCOMPARE(tool.State(), G::Pressed);
        QCOMPARE(form->View().List.at(form->View().SelectedItem).Number, 1);
        form->EditNextStation();
        QCOMPARE(tool.State(), G::Idle);
        QCOMPARE(form->EditedSector().Stations.at(1).X, -40 * Px);
    }

    void ctrlClickAddsAndTakesOut() {
        Open(ThreeStations());
        Click(At(-50, 0));
        Click(At(50, 0), Qt::ControlModifier);
        // The click itself says what it made, though the mouse still rests on the object it added.
        QCOMPARE(form->StatusText(6), QStringLiteral("Выбрано объектов: 2"));
        QCOMPARE(form->StatusText(4), QString());
        Click(At(100, 0), Qt::ControlModifier); // empty space: a Ctrl click there changes nothing
        QCOMPARE(form->SelectedCount(), 2u);
        Move(At(0, -100));
        QCOMPARE(form->StatusText(6), QStringLiteral("Выбрано объектов: 2"));
        QCOMPARE(form->StatusText(4), QString());
        Move(At(50, 0));
        QCOMPARE(form->StatusText(4), QStringLiteral("2")); // the hovered object is named as before
        // Both carry the marker.
        QCOMPARE(form->Picture()->PixelAt(550 - 50 - 8, 550 - 8), QColor(255, 255, 255));
        QCOMPARE(form->Picture()->PixelAt(550 + 50 + 8, 550 + 8), QColor(255, 255, 255));
        Click(At(50, 0), Qt::ControlModifier);
        QCOMPARE(form->SelectedCount(), 1u);
        QCOMPARE(form->View().List.at(form->View().SelectedItem).Number, 1);
        // A plain click keeps its meaning: one object, or none on empty space.
        Click(At(50, 0), Qt::ControlModifier);
        Click(At(150, 80));
        QCOMPARE(form->SelectedCount(), 1u);
        Click(At(0, -100));
        QCOMPARE(form->SelectedCount(), 0u);
        QVERIFY(!form->SectorModified());
    }

    void rectangleSelectsWhatItTouchesInThePlane() {
        Open(ThreeStations());
        // From empty space across stations 1 and 2; the frame is dotted while the button is down.
        const QPoint from = At(-60, 20), to = At(55, -4);
        Move(from);
        QTest::mousePress(form->Picture(), Qt::LeftButton, {}, from);
        Move(to);
        QVERIFY(form->DrawingSelectionFrame());
        QCOMPARE(form->SelectedCount(), 2u); // live while drawing
        QCOMPARE(form->Picture()->PixelAt(from.x() + 20, from.y()), QColor(255, 255, 255));
        QCOMPARE(form->Picture()->PixelAt(from.x() + 21, from.y()), QColor(23, 25, 72)); // dotted
        QTest::mouseRelease(form->Picture(), Qt::LeftButton, {}, to);
        QVERIFY(!form->DrawingSelectionFrame());
        QCOMPARE(form->Picture()->PixelAt(from.x() + 20, from.y()), QColor(23, 25, 72)); // gone
        QCOMPARE(form->SelectedCount(), 2u);
        QVERIFY(!form->SectorModified());

        // With Ctrl it adds: station 3 and the gate (gates can be selected).
        Drag(At(140, 110), At(160, 70), Qt::ControlModifier);
        Drag(At(-5, 105), At(5, 95), Qt::ControlModifier);
        QCOMPARE(form->SelectedCount(), 4u);
        // Without Ctrl it starts afresh; a rectangle that touches nothing clears.
        Drag(At(140, 110), At(160, 70));
        QCOMPARE(form->SelectedCount(), 1u);
        Drag(At(-200, -200), At(-190, -190));
        QCOMPARE(form->SelectedCount(), 0u);

        // In the X-Z plane the stations lie on the horizontal axis (Z 0), and so does the gate up, at the
        // origin: station 3's Y no longer counts.
        Key(Qt::Key_Insert);
        QVERIFY(!form->View().ShowXY);
        Drag(At(-70, 10), At(160, -10));
        QCOMPARE(form->SelectedCount(), 4u);
        Drag(At(-70, 10), At(-30, -10));
        QCOMPARE(form->SelectedCount(), 1u);

        // Zooming in the middle of a rectangle ends it with what it took so far.
        Move(At(-70, 10));
        QTest::mousePress(form->Picture(), Qt::LeftButton, {}, At(-70, 10));
        Move(At(60, -10));
        Key(Qt::Key_PageDown);
        QVERIFY(!form->DrawingSelectionFrame());
        QCOMPARE(form->SelectedCount(), 3u);
        Move(At(200, 200));
        QTest::mouseRelease(form->Picture(), Qt::LeftButton, {}, At(200, 200));
        QCOMPARE(form->SelectedCount(), 3u);
    }

    void groupDragMovesAllOnReleaseAsOneStep() {
        Open(ThreeStations());
        Click(At(-50, 0));
        Click(At(50, 0), Qt::ControlModifier);
        // Grab station 1 and drag it 30 pixels right and 20 up: station 2 follows, live.
        const QPoint from = At(-50, 0), to = At(-20, 20);
        Move(from);
        QTest::mousePress(form->Picture(), Qt::LeftButton, {}, from);
        Move(to);
        // Station 2's frame at its new place.
        QCOMPARE(form->Picture()->PixelAt(550 + 80 - 1, 550 - 20 - 5), QColor(172, 218, 189));
        QCOMPARE(form->EditedSector().Stations.at(2).X, 50 * Px); // not before release
        QTest::mouseRelease(form->Picture(), Qt::LeftButton, {}, to);
        QCOMPARE(form->EditedSector().Stations.at(1).X, -20 * Px);
        QCOMPARE(form->EditedSector().Stations.at(1).Y, 20 * Px);
        QCOMPARE(form->EditedSector().Stations.at(2).X, 80 * Px);
        QCOMPARE(form->EditedSector().Stations.at(2).Y, 20 * Px);
        QCOMPARE(form->EditedSector().Stations.at(3).X, 150 * Px);
        QCOMPARE(form->SelectedCount(), 2u);
        QVERIFY(form->SectorModified());
        QCOMPARE(form->UndoItem->text(), QStringLiteral("Отменить: перемещение объектов"));
        form->EditUndo();
        QCOMPARE(form->EditedSector(), *current);
        QCOMPARE(form->SelectedCount(), 2u); // the selection survives undo

        // A click without movement on a member selects that one alone.
        Click(At(50, 0));
        QCOMPARE(form->SelectedCount(), 1u);
        QCOMPARE(form->View().List.at(form->View().SelectedItem).Number, 2);
    }

    void arrowKeysMoveTheGroupAndStopAtTheBound() {
        SectorRecord sector = ThreeStations();
        sector.Stations.at(3).X = CoordinateLimit - 10 * Px - 100;
        Open(sector);
        // Seen from afar everything lies within a rectangle; the selection stays when zooming back.
        Key(Qt::Key_End);
        Drag(At(-20, 20), At(240, -20));
        for (int level = MaxScaleLevel; level > DefaultScaleLevel; --level)
            Key(Qt::Key_PageUp);
        QCOMPARE(form->SelectedCount(), 4u); // the gate too
        for (int k = 0; k < 12; ++k)
            Key(Qt::Key_Right);
        Key(Qt::Key_Up);
        const SectorRecord& moved = form->EditedSector();
        QCOMPARE(moved.Stations.at(3).X, CoordinateLimit);
        QCOMPARE(moved.Stations.at(2).X - moved.Stations.at(1).X, 100 * Px); // the shape is kept
        QCOMPARE(moved.Stations.at(1).X, -50 * Px + 10 * Px + 100);
        QCOMPARE(moved.Stations.at(1).Y, Px);
        QCOMPARE(form->View().List.at(FindViewItem(form->View(), GateKind, GateNumberUp)).Y, 100 * Px);
        // The run of presses is one step.
        form->EditUndo();
        QCOMPARE(form->EditedSector(), *current);
        QVERIFY(!form->SectorModified());
    }

    void deleteAsksOnceAndTakesTheCascades() {
        Open(ThreeStations());
        Drag(At(-60, 20), At(55, -4));
        Click(At(0, 100), Qt::ControlModifier); // the gate: selected but never deleted
        QCOMPARE(form->SelectedCount(), 3u);
        Key(Qt::Key_Delete);
        QCOMPARE(script->Questions, QStringList{QStringLiteral("Удалить выбранные объекты (2)?")});
        QCOMPARE(form->EditedSector(), *current); // answered no
        script->YesNoAnswers = {true};
        Key(Qt::Key_Delete);
        const SectorRecord& left = form->EditedSector();
        QCOMPARE(left.Stations.Count, 1);
        QCOMPARE(left.Stations.at(1).StationType, 213);
        QCOMPARE(left.Wares.Count, 0);
        QCOMPARE(left.Ships.Count, 0);
        QVERIFY(left.GateUp);
        QCOMPARE(form->SelectedCount(), 0u);
        QCOMPARE(form->UndoItem->text(), QStringLiteral("Отменить: удаление объектов"));
        form->EditUndo();
        QCOMPARE(form->EditedSector(), *current);

        // One object among gates goes without a question, as a single delete does.
        Click(At(150, 80));
        Click(At(0, 100), Qt::ControlModifier);
        Key(Qt::Key_Delete);
        QCOMPARE(script->Questions.size(), 2);
        QCOMPARE(form->EditedSector().Stations.Count, 2);
    }

    void copyPastesIntoAnotherSectorWithNewNumbers() {
        Open(ThreeStations());
        Drag(At(-60, 20), At(55, -4));
        Click(At(0, 100), Qt::ControlModifier); // a gate is never copied
        Key(Qt::Key_C, Qt::ControlModifier);
        QVERIFY(form->HasCopiedObjects());
        Close();

        // Another sector, which already has a station with a docked ship and a ware.
        SectorRecord other = NewSectorRecord();
        other.Number = 7;
        other.X = 2;
        other.Y = 1;
        other.Stations.Append(Station(0, -200 * Px, 201));
        other.Ships.Append(Docked(1));
        other.Wares.Append(Ware(1));
        Open(other);
        Key(Qt::Key_V, Qt::ControlModifier);
        const SectorRecord& pasted = form->EditedSector();
        QCOMPARE(pasted.Stations.Count, 3);
        QCOMPARE(pasted.Stations.at(2).StationType, 211);
        QCOMPARE(pasted.Stations.at(2).X, -50 * Px); // the same coordinates
        QCOMPARE(pasted.Stations.at(3).X, 50 * Px);
        QCOMPARE(pasted.Wares.Count, 3);
        QCOMPARE(pasted.Wares.at(2).Owner, 2);
        QCOMPARE(pasted.Wares.at(3).Owner, 3);
        QCOMPARE(pasted.Ships.Count, 3);
        QCOMPARE(pasted.Ships.at(3).Owner, 3);
        QCOMPARE(form->SelectedCount(), 2u); // the pasted objects
        QCOMPARE(form->UndoItem->text(), QStringLiteral("Отменить: вставка объектов"));

        // From the context menu the group's centre lands on the mouse.
        ContextMenuAt(At(-100, -100));
        QVERIFY(form->PastePopup->isEnabled());
        form->PastePopup->trigger();
        form->PopupMenu1->hide();
        QCOMPARE(form->EditedSector().Stations.Count, 5);
        QCOMPARE(form->EditedSector().Stations.at(4).X, -150 * Px);
        QCOMPARE(form->EditedSector().Stations.at(5).X, -50 * Px);
        QCOMPARE(form->EditedSector().Stations.at(5).Y, -100 * Px);
        QCOMPARE(form->SelectedCount(), 2u);
    }

    void pasteThatWouldOverfillATablePastesNothing() {
        Open(ThreeStations());
        Drag(At(-60, 20), At(55, -4));
        Key(Qt::Key_C, Qt::ControlModifier);
        Close();
        SectorRecord full = ThreeStations();
        while (full.Stations.Count < 49)
            full.Stations.Append(Station(0, -300 * Px));
        Open(full);
        Key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(form->EditedSector(), full);
        QCOMPARE(script->Errors.size(), 1);
        QVERIFY2(script->Errors.first().contains(QStringLiteral("станций")),
                 qPrintable(script->Errors.first()));
        QVERIFY(script->Errors.first().contains(QStringLiteral("50")));
        QVERIFY(!form->SectorModified());
    }

    // Ctrl+C puts the objects on the system clipboard as JSON, under the editor's own type and as text;
    // that text, as another editor or a text editor gives it back, pastes as one step.
    void copiedObjectsAreJsonTextOnTheSystemClipboard() {
        Open(ThreeStations());
        Click(At(-50, 0)); // station 1, with its ware and its docked ship
        Key(Qt::Key_C, Qt::ControlModifier);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data->hasFormat(SectorObjectsMimeType));
        const QString text = data->text();
        QCOMPARE(QString::fromUtf8(data->data(SectorObjectsMimeType)), text);
        auto copied = std::make_unique<ObjectClipboard>();
        std::string error;
        QVERIFY2(ObjectsFromJson(text.toStdString(), *copied, error), error.c_str());
        QCOMPARE(copied->Objects.Stations.Count, 1);
        QCOMPARE(copied->Objects.Wares.Count, 1);
        QCOMPARE(copied->Objects.Ships.Count, 1);
        Close();

        QGuiApplication::clipboard()->setText(text);
        SectorRecord other = NewSectorRecord();
        other.Number = 7;
        other.X = 2;
        other.Y = 1;
        other.Stations.Append(Station(0, -200 * Px, 201));
        Open(other);
        Key(Qt::Key_V, Qt::ControlModifier);
        const SectorRecord& pasted = form->EditedSector();
        QCOMPARE(pasted.Stations.Count, 2);
        QCOMPARE(pasted.Stations.at(2).StationType, 211);
        QCOMPARE(pasted.Stations.at(2).X, -50 * Px);
        QCOMPARE(pasted.Wares.Count, 1);
        QCOMPARE(pasted.Wares.at(1).Owner, 2);
        QCOMPARE(pasted.Ships.Count, 1);
        QCOMPARE(pasted.Ships.at(1).Owner, 2);
        QCOMPARE(form->UndoItem->text(), QStringLiteral("Отменить: вставка объектов"));
        form->EditUndo();
        QCOMPARE(form->EditedSector(), *current);
        QVERIFY(!form->UndoItem->isEnabled());
        QVERIFY(script->Errors.isEmpty());
    }

    // Text that is not such objects pastes nothing and says why; with no text nothing is said.
    void clipboardTextThatIsNoObjectsIsRefused() {
        Open(ThreeStations());
        struct Case {
            QString Text, Detail;
        };
        const Case cases[] = {
            {QStringLiteral("Станция у ворот"), QStringLiteral("not valid JSON")},
            {QStringLiteral("{\"Suns\": []}"), QStringLiteral("Planets: missing")},
            {QStringLiteral("{\"Suns\":[],\"Planets\":[],\"Asteroids\":[],\"Stations\":[],\"Ships\":[],"
                            "\"Wares\":[{\"Number\":1,\"Owner\":1,\"WareClass\":8,\"WareIndex\":1,"
                            "\"Relation\":1}]}"),
             QStringLiteral("Wares[1].Owner: 1, but the objects hold 0 stations")},
        };
        for (const Case& c : cases) {
            QGuiApplication::clipboard()->setText(c.Text);
            QVERIFY(!form->HasCopiedObjects());
            Key(Qt::Key_V, Qt::ControlModifier);
            QVERIFY2(!script->Errors.isEmpty() && script->Errors.last().contains(c.Detail) &&
                         script->Errors.last().contains(QStringLiteral("буфере обмена")),
                     qPrintable(script->Errors.join('\n')));
            QCOMPARE(form->EditedSector(), *current);
            QVERIFY(!form->SectorModified());
        }
        QCOMPARE(script->Errors.size(), 3);
        ContextMenuAt(At(0, -150));
        QVERIFY(!form->PastePopup->isEnabled());
        form->PopupMenu1->hide();
        QGuiApplication::clipboard()->clear();
        Key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(script->Errors.size(), 3);
    }

    void duplicateSitsTenPixelsAwayAndIsSelected() {
        Open(ThreeStations());
        Click(At(150, 80));
        Click(At(50, 0), Qt::ControlModifier);
        Key(Qt::Key_D, Qt::ControlModifier);
        const SectorRecord& s = form->EditedSector();
        QCOMPARE(s.Stations.Count, 5);
        QCOMPARE(s.Stations.at(4).X, 60 * Px);
        QCOMPARE(s.Stations.at(4).Y, -10 * Px);
        QCOMPARE(s.Stations.at(5).X, 160 * Px);
        QCOMPARE(s.Stations.at(5).Y, 70 * Px);
        QCOMPARE(s.Ships.Count, 3); // station 2's docked ship came along
        QCOMPARE(s.Ships.at(3).Owner, 4);
        QCOMPARE(form->SelectedCount(), 2u);
        QVERIFY(!form->HasCopiedObjects()); // the clipboard is not touched
        form->EditUndo();
        QCOMPARE(form->EditedSector(), *current);
    }

    void contextMenuOffersTheGroupCommands() {
        Open(ThreeStations());
        ContextMenuAt(At(0, -150));
        QVERIFY(!form->CopyPopup->isEnabled());
        QVERIFY(!form->PastePopup->isEnabled());
        QVERIFY(!form->DeleteSelectedPopup->isEnabled());
        form->PopupMenu1->hide();

        Click(At(-50, 0));
        Click(At(50, 0), Qt::ControlModifier);
        ContextMenuAt(At(-50, 0)); // on a member: the selection stays
        QCOMPARE(form->SelectedCount(), 2u);
        QVERIFY(form->CopyPopup->isEnabled());
        QVERIFY(form->DeleteSelectedPopup->isEnabled());
        QVERIFY(!form->DeletePopup->isEnabled());
        form->CopyPopup->trigger();
        form->PopupMenu1->hide();
        QVERIFY(form->HasCopiedObjects());
        // The properties open the object clicked.
        form->PropertyPopup->trigger();
        QCOMPARE(stations.OpenedWith, 1);

        // On an object outside the selection: that object alone, as before.
        Click(At(-50, 0));
        Click(At(50, 0), Qt::ControlModifier);
        ContextMenuAt(At(150, 80));
        QCOMPARE(form->SelectedCount(), 1u);
        QVERIFY(form->DeletePopup->isEnabled());
        QVERIFY(!form->DeleteSelectedPopup->isEnabled());
        QVERIFY(form->PastePopup->isEnabled());
        form->PopupMenu1->hide();
    }

    void enterOpensTheObjectClickedLast() {
        Open(ThreeStations());
        Click(At(150, 80));
        Click(At(-50, 0), Qt::ControlModifier);
        Move(At(0, -150));
        Key(Qt::Key_Return);
        QCOMPARE(stations.Opens, 1);
        QCOMPARE(stations.OpenedWith, 1);
        // A double click opens the object under the mouse.
        Click(At(150, 80));
        Click(At(50, 0), Qt::ControlModifier);
        Move(At(150, 80));
        QTest::mouseDClick(form->Picture(), Qt::LeftButton, {}, At(150, 80));
        QCOMPARE(stations.Opens, 2);
        QCOMPARE(stations.OpenedWith, 3);
    }
};

QTEST_MAIN(TestSectorGroups)
#include "tst_sectorgroups.moc"
