// The sector editor's edits: objects created, opened in their dialogs, deleted, moved, copied, pasted and
// duplicated (copies go through the system clipboard); the sector's properties; undo and redo inside
// the session. Each is one command of the
// session's group, and the window's change handler shows the result.

#include "ui/EditorApp.h"
#include "ui/Messages.h"
#include "ui/SectorClipboard.h"
#include "ui/SectorEditor.h"

#include <QAction>
#include <QKeyEvent>

#include <array>
#include <utility>

namespace orrelis {

namespace {

std::vector<ItemRef> ItemRefsOf(const std::vector<ObjectRef>& objects) {
    std::vector<ItemRef> refs;
    for (const ObjectRef& ref : objects)
        refs.push_back({std::uint16_t(ref.Kind), ref.Number});
    return refs;
}

} // namespace

// ---- Objects --------------------------------------------------------------------------------------------

bool TFormSector::RunObjectDialog(std::uint16_t kind, std::uint16_t number, const SectorRecord& sector) {
    ObjectDialog* dialog = DialogOf(kind);
    // A modal dialog takes the mouse: the release of a drag it interrupts never arrives.
    tool_->Stop();
    exchange_->DialogSector = sector;
    exchange_->DialogObjectNumber = number;
    if (dialog)
        dialog->Open(*exchange_);
    return exchange_->DialogObjectNumber != 0;
}

bool TFormSector::OpenObjectDialog(std::uint16_t position) {
    if (!view_->List.Contains(position))
        return false;
    const ViewItem item = view_->List.at(position);
    if (item.Kind == GateKind || !DialogOf(item.Kind) ||
        !RunObjectDialog(item.Kind, item.Number, EditedSector()))
        return false;
    const ItemRef edited{item.Kind, exchange_->DialogObjectNumber};
    Edit(std::make_unique<ReplaceSector>(session_->Sector(), exchange_->DialogSector,
                                         tr("изменение объекта").toStdString()),
         {{edited}, edited, StatusAfterEdit::Selected});
    return true;
}

void TFormSector::OpenSelectedObject() {
    OpenObjectDialog(view_->SelectedItem);
}

void TFormSector::CreateObject(int code) {
    const bool atMouse = code >= 10;
    const int kindCode = atMouse ? code / 10 : code;
    if (kindCode < SunKind || kindCode > ShipKind || !session_->IsOpen())
        return;
    const auto kind = SectorObjectKind(kindCode);
    if (const ObjectTable full = FullTableForNew(EditedSector(), kind); full != ObjectTable::None) {
        canvas_->SetPanel(SectorCanvas::NumberPanel, {});
        canvas_->SetPanel(SectorCanvas::DescriptionPanel, FullTableText(full, true));
        return;
    }
    auto sector = std::make_unique<SectorRecord>(EditedSector());
    if (AppendNewObject(*sector, kind, NewObjectPosition(*view_, atMouse), random_, app_.Catalogue()) == 0 ||
        !RunObjectDialog(std::uint16_t(kindCode), 0, *sector))
        return;
    const ItemRef created{std::uint16_t(kindCode), exchange_->DialogObjectNumber};
    const QString names[] = {tr("создание солнца"), tr("создание планеты"), tr("создание астероида"),
                             tr("создание станции"), tr("создание корабля")};
    Edit(std::make_unique<ReplaceSector>(session_->Sector(), exchange_->DialogSector,
                                         names[kindCode - SunKind].toStdString()),
         {{created}, created, StatusAfterEdit::HoverOrSelection});
}

bool TFormSector::DeleteObject(std::uint16_t position) {
    if (!view_->List.Contains(position) || view_->List.at(position).Kind == GateKind)
        return false;
    const ViewItem& item = view_->List.at(position);
    return Edit(RemoveObjects(app_.Doc(), session_->Sector(), {{SectorObjectKind(item.Kind), item.Number}},
                              tr("удаление объекта").toStdString()),
                {});
}

void TFormSector::EditDelete() {
    const std::vector<ObjectRef> objects = SelectedObjects(*view_);
    if (SelectionCount(*view_) <= 1) {
        DeleteObject(view_->SelectedItem);
        return;
    }
    if (objects.empty())
        return;
    tool_->Stop();
    if (objects.size() > 1 &&
        !app_.Msg().AskYesNo(this, tr("Удалить выбранные объекты (%1)?").arg(objects.size())))
        return;
    Edit(RemoveObjects(app_.Doc(), session_->Sector(), objects,
                       (objects.size() > 1 ? tr("удаление объектов") : tr("удаление объекта")).toStdString()),
         {});
}

void TFormSector::EditDeleteAll() {
    if (!session_->IsOpen())
        return;
    auto sector = std::make_unique<SectorRecord>(EditedSector());
    DeleteAllObjects(*sector);
    Edit(std::make_unique<ReplaceSector>(session_->Sector(), *sector,
                                         tr("удаление всех объектов").toStdString()),
         {{}, {}, StatusAfterEdit::Cleared});
}

void TFormSector::EditNoChange() {
    if (!session_->IsOpen())
        return;
    tool_->Stop();
    tool_->ForgetDoubleClick();
    Change({{}, {}, StatusAfterEdit::Cleared}, [this] { return session_->UndoToOpening(); });
}

void TFormSector::MoveSelected(int dh, int dv) {
    if (view_->SelectedItem == 0)
        return;
    tool_->Stop();
    MoveSelection(NudgeSelection(*view_, dh, dv), true);
}

bool TFormSector::DropSelection(std::uint16_t grabbed) {
    const std::optional<SelectionMove> move = orrelis::DropSelection(*view_, grabbed);
    MoveSelection(move, false);
    return move.has_value();
}

void TFormSector::MoveSelection(const std::optional<SelectionMove>& move, bool keyMove) {
    if (!move)
        return;
    AfterEdit after = KeepSelection();
    const bool several = after.Selection.size() > 1;
    const std::string name = (several ? tr("перемещение объектов") : tr("перемещение объекта")).toStdString();
    after.Status = several ? StatusAfterEdit::HoverOrSelection : StatusAfterEdit::Selected;
    pendingEdit_ = std::move(after);
    if (keyMove)
        session_->PushKeyMove(move->Objects, move->Shift, name);
    else
        session_->Push(MoveObjectsBy(app_.Doc(), session_->Sector(), move->Objects, move->Shift, 0, name));
    pendingEdit_.reset();
}

void TFormSector::EditCopy() {
    const std::vector<ObjectRef> objects = SelectedObjects(*view_);
    if (objects.empty())
        return;
    auto copy = std::make_unique<ObjectClipboard>();
    CopyObjects(EditedSector(), objects, *copy);
    PutObjectsOnClipboard(*copy);
}

bool TFormSector::HasCopiedObjects() const {
    auto objects = std::make_unique<ObjectClipboard>();
    QString error;
    return ObjectsOnClipboard(*objects, error) == ClipboardContent::Objects && !objects->Empty();
}

std::unique_ptr<ObjectClipboard> TFormSector::ClipboardObjects() {
    auto objects = std::make_unique<ObjectClipboard>();
    QString error;
    switch (ObjectsOnClipboard(*objects, error)) {
    case ClipboardContent::Objects:
        return objects;
    case ClipboardContent::Refused:
        tool_->Stop();
        app_.Msg().Error(this, tr("Объекты не вставлены: текст в буфере обмена — не объекты сектора (%1).")
                                   .arg(error));
        break;
    case ClipboardContent::Nothing:
        break;
    }
    return nullptr;
}

void TFormSector::EditPaste() {
    if (const auto objects = ClipboardObjects())
        PasteObjectGroup(*objects, {}, tr("вставка объектов"));
}

void TFormSector::PopupPaste() {
    // The group's centre lands on the point that the context menu was opened at.
    if (const auto objects = ClipboardObjects())
        PasteObjectGroup(*objects, ShiftToMouse(*view_, ClipboardCentre(*objects)), tr("вставка объектов"));
}

void TFormSector::EditDuplicate() {
    const std::vector<ObjectRef> objects = SelectedObjects(*view_);
    if (objects.empty())
        return;
    auto copy = std::make_unique<ObjectClipboard>();
    CopyObjects(EditedSector(), objects, *copy);
    PasteObjectGroup(*copy, DuplicateShift(*view_), tr("дублирование объектов"));
}

void TFormSector::PasteObjectGroup(const ObjectClipboard& clipboard, WorldShift shift,
                                   const QString& stepName) {
    if (clipboard.Empty() || !session_->IsOpen())
        return;
    tool_->Stop();
    PasteResult result;
    std::unique_ptr<Command> paste =
        AddObjects(app_.Doc(), session_->Sector(), clipboard, shift, result, stepName.toStdString());
    if (result.FullTable != ObjectTable::None) {
        app_.Msg().Error(this, FullTableText(result.FullTable));
        return;
    }
    const std::vector<ItemRef> pasted = ItemRefsOf(result.Placed);
    Edit(std::move(paste),
         {pasted, pasted.empty() ? ItemRef{} : pasted.back(), StatusAfterEdit::HoverOrSelection});
    ShowSelection();
}

QString TFormSector::FullTableText(ObjectTable table, bool creating) const {
    QString name;
    switch (table) {
    case ObjectTable::Suns:
        name = tr("солнц");
        break;
    case ObjectTable::Planets:
        name = tr("планет");
        break;
    case ObjectTable::Asteroids:
        name = tr("астероидов");
        break;
    case ObjectTable::Stations:
        name = tr("станций");
        break;
    case ObjectTable::Ships:
        name = tr("кораблей");
        break;
    case ObjectTable::Wares:
        name = tr("товаров");
        break;
    case ObjectTable::None:
        break;
    }
    return (creating ? tr("Нельзя добавить: в секторе не может быть больше %1 %2.")
                     : tr("Объекты не вставлены: в секторе не может быть больше %1 %2."))
        .arg(CapacityOf(table))
        .arg(name);
}

void TFormSector::UpdateCreateCommands() {
    struct Commands {
        SectorObjectKind Kind;
        std::array<QAction*, 3> Actions; // menu, context menu, tool bar
    };
    const Commands commands[] = {
        {SectorObjectKind::Sun, {CreateSunItem, CreateSunPopup, CreateSunButton}},
        {SectorObjectKind::Planet, {CreatePlanetItem, CreatePlanetPopup, CreatePlanetButton}},
        {SectorObjectKind::Asteroid, {CreateAsteroidItem, CreateAsteroidPopup, CreateAsteroidButton}},
        {SectorObjectKind::Station, {CreateStationItem, CreateStationPopup, CreateStationButton}},
        {SectorObjectKind::Ship, {CreateShipItem, CreateShipPopup, CreateShipButton}}};
    // The command's own tooltip, kept while a full table's reason stands in its place.
    static constexpr char OwnToolTip[] = "ownToolTip";
    for (const Commands& c : commands) {
        const ObjectTable full =
            session_->IsOpen() ? FullTableForNew(EditedSector(), c.Kind) : ObjectTable::None;
        for (QAction* action : c.Actions) {
            if (!action->property(OwnToolTip).isValid())
                action->setProperty(OwnToolTip, action->toolTip());
            action->setEnabled(full == ObjectTable::None);
            action->setToolTip(full == ObjectTable::None ? action->property(OwnToolTip).toString()
                                                         : FullTableText(full, true));
        }
    }
}

bool TFormSector::ExplainDisabledCreateKey(const QKeyEvent& event) {
    const QKeySequence key(event.keyCombination());
    const std::pair<QAction*, int> commands[] = {{CreateSunItem, SunCode},
                                                 {CreatePlanetItem, PlanetCode},
                                                 {CreateAsteroidItem, AsteroidCode},
                                                 {CreateStationItem, StationCode},
                                                 {CreateShipItem, ShipCode}};
    for (const auto& [action, code] : commands)
        if (!action->isEnabled() && action->shortcut() == key) {
            CreateObject(code); // says why it cannot
            return true;
        }
    return false;
}

void TFormSector::FileProperty() {
    tool_->Stop();
    if (!sectorPropertyDialog_ || !session_->IsOpen())
        return;
    const CellTexts texts = app_.Doc().TextsOfCell(session_->Cell());
    const GameSettings& settings = app_.Doc().World().Settings;
    const auto values = SectorPropertyValuesOf(EditedSector(), settings, texts);
    bool changed = false;
    if (!sectorPropertyDialog_(*values, changed))
        return;
    Edit(session_->SetProperties(values->Sector, {values->GateText, values->Name, values->Description},
                                 values->StartSectorX, values->StartSectorY,
                                 tr("свойства сектора").toStdString()),
         KeepSelection());
}

// ---- Undo and redo --------------------------------------------------------------------------------------

void TFormSector::EditUndo() {
    tool_->Stop();
    tool_->ForgetDoubleClick();
    session_->Undo();
}

void TFormSector::EditRedo() {
    tool_->Stop();
    tool_->ForgetDoubleClick();
    session_->Redo();
}

} // namespace orrelis
