#include "ui/SectorEditor.h"

#include "core/TextDescriptions.h"
#include "ui/EditorApp.h"
#include "ui/EditorSettings.h"
#include "ui/Forms.h"
#include "ui/GameText.h"
#include "ui/Messages.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <cstdlib>
#include <utility>

namespace orrelis {

namespace {

QFont WindowFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

std::vector<ItemRef> ItemRefsOf(const std::vector<ObjectRef>& objects) {
    std::vector<ItemRef> refs;
    for (const ObjectRef& ref : objects)
        refs.push_back({std::uint16_t(ref.Kind), ref.Number});
    return refs;
}

ItemRef SelectedRef(const SectorViewState& view) {
    if (!view.List.Contains(view.SelectedItem))
        return {};
    const ViewItem& item = view.List.at(view.SelectedItem);
    return {item.Kind, item.Number};
}

} // namespace

TFormSector::TFormSector(EditorApp& app, QWidget* parent)
    : QDialog(parent), app_(app),
      tool_(std::make_unique<SectorSelectTool>(static_cast<SectorToolHost&>(*this))),
      editedSector_(std::make_unique<SectorRecord>()), openedSector_(std::make_unique<SectorRecord>()),
      view_(std::make_unique<SectorViewState>()), exchange_(std::make_unique<ObjectDialogProtocol>()),
      history_(std::make_unique<SnapshotHistory<SectorEditState>>()),
      openedState_(std::make_unique<SectorEditState>()),
      objectClipboard_(std::make_unique<ObjectClipboard>()), random_(MakeStandardRandomSource()) {
    setObjectName(QStringLiteral("FormSector"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(WindowFont());
    setFocusPolicy(Qt::StrongFocus);
    move(WindowPosition::FormSector);

    CreateActions(*this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenu);
    layout->addWidget(ToolBar1);
    canvas_ = new SectorCanvas(this);
    layout->addWidget(canvas_);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SectorImage* picture = canvas_->Picture();
    connect(picture, &SectorImage::mouseMoved, this, [this](QPoint p) { tool_->MouseMove(p.x(), p.y()); });
    connect(picture, &SectorImage::mousePressed, this,
            [this](Qt::MouseButton button, QPoint p, Qt::KeyboardModifiers modifiers) {
                tool_->MouseDown(button, p.x(), p.y(), modifiers);
            });
    connect(picture, &SectorImage::mouseReleased, this,
            [this](Qt::MouseButton, QPoint p) { tool_->MouseUp(p.x(), p.y()); });
    connect(picture, &SectorImage::doubleClicked, this, [this](QPoint p) {
        tool_->DoubleClick();
        // The toolkit reports the second press of a double click as the double click itself; it is
        // the press that the double click skips.
        tool_->MouseDown(Qt::LeftButton, p.x(), p.y(), Qt::NoModifier);
    });
    connect(picture, &SectorImage::contextMenuRequested, this, [this, picture](QPoint p) {
        PopupVerify();
        PopupMenu1->popup(picture->mapToGlobal(p));
    });
    connect(picture, &SectorImage::wheelTurned, this,
            [this](int steps, QPoint p) { tool_->Wheel(steps, p.x(), p.y()); });
    ShowAllOnOpenItem->setChecked(EditorSettings().ShowWholeSectorOnOpen());
}

TFormSector::~TFormSector() = default;

void TFormSector::SetObjectDialog(SectorObjectKind kind, ObjectDialog* dialog) {
    objectDialogs_[std::size_t(kind) - std::size_t(SectorObjectKind::Sun)] = dialog;
}

ObjectDialog* TFormSector::DialogOf(std::uint16_t kind) const {
    if (kind < SunKind || kind > ShipKind)
        return nullptr;
    return objectDialogs_[kind - SunKind];
}

void TFormSector::SetSectorPropertyDialog(TFormSectorP* dialog) {
    if (!dialog) {
        sectorPropertyDialog_ = nullptr;
        return;
    }
    sectorPropertyDialog_ = [dialog](SectorPropertyValues& values, bool& changed) {
        return dialog->Edit(values, changed);
    };
}

// ---- Opening and closing --------------------------------------------------------------------------------

bool TFormSector::Execute(SectorRecord& currentSector, const GateCaptionTexts& gateCaptions) {
    FormShow(currentSector, gateCaptions);
    exec();
    return FormHide(currentSector);
}

void TFormSector::FormShow(const SectorRecord& currentSector, const GateCaptionTexts& gateCaptions) {
    *editedSector_ = currentSector;
    *openedSector_ = currentSector;
    gateCaptions_ = gateCaptions;
    const int cell = CellIndex(currentSector.X, currentSector.Y);
    const TextDescriptions& texts = app_.Texts();
    savedWayText_ = texts.CellGateText(cell);
    savedNameText_ = texts.CellName(cell);
    savedDescriptionText_ = texts.CellDescription(cell);
    ShowCaption(FromGameText(SectorCaption(*editedSector_, texts)));
    editStartSectorX_ = app_.World().Settings.StartSectorX;
    editStartSectorY_ = app_.World().Settings.StartSectorY;

    tool_->Reset();
    ResetSectorView(*view_, *editedSector_, app_.World().Settings.GateDistance);
    ShowScaleLimits(CanScalePlus(*view_), CanScaleMinus(*view_));
    ShowPlane(view_->ShowXY);
    Repaint();
    SectorCenter();
    for (int k : {0, 1, 2, 4, 6})
        canvas_->SetPanel(k, {});
    canvas_->ShowOverObject(false);
    if (openingSelection_) {
        const ItemRef ref = ViewItemOfObject(*editedSector_, openingSelection_->first, openingSelection_->second);
        openingSelection_.reset();
        RestoreSelection(*view_, {ref}, ref);
        Repaint();
        ShowItemStatus(view_->SelectedItem);
    }
    // The placement needs the scroll box's size, which it has once the window is shown.
    placeOnShow_ = true;
    if (isVisible())
        PlaceOnOpening();

    sectorModified_ = false;
    NoChangeItem->setEnabled(false);
    keyMoveState_.reset();
    openedState_ = CaptureEditState();
    history_->Reset(*openedState_);
    UpdateUndoCommands();
}

void TFormSector::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (placeOnShow_)
        PlaceOnOpening();
}

void TFormSector::PlaceOnOpening() {
    placeOnShow_ = false;
    if (ShowAllOnOpenItem->isChecked())
        ShowAll();
    if (view_->SelectedItem != 0)
        ShowSelection();
}

bool TFormSector::FormHide(SectorRecord& currentSector) {
    tool_->Stop();
    FlushKeyMove();
    currentSector = *editedSector_;
    app_.World().Settings.StartSectorX = editStartSectorX_;
    app_.World().Settings.StartSectorY = editStartSectorY_;
    return sectorModified_;
}

void TFormSector::FileClose() {
    close();
}

void TFormSector::closeEvent(QCloseEvent* event) {
    tool_->Stop();
    PopupMenu1->hide();
    QDialog::closeEvent(event);
}

void TFormSector::ShowCaption(const QString& caption) {
    setWindowTitle(tr("Редактирование сектора - ") + caption);
}

// ---- The view -------------------------------------------------------------------------------------------

void TFormSector::ObjectsChanged(const std::vector<ItemRef>& selection, ItemRef primary,
                                 StatusAfterEdit status, ItemRef fallback) {
    RebuildViewList(*view_, *editedSector_);
    SortViewList(*view_);
    if (FindViewItem(*view_, primary.Kind, primary.Number) != 0)
        RestoreSelection(*view_, selection, primary);
    else
        RestoreSelection(*view_, fallback.Kind != 0 ? std::vector<ItemRef>{fallback} : std::vector<ItemRef>{},
                         fallback);
    Repaint();
    switch (status) {
    case StatusAfterEdit::HoverOrSelection:
        view_->HoverItem = HitTest(*view_, view_->MouseWorldH, view_->MouseWorldV);
        canvas_->ShowOverObject(view_->HoverItem != 0);
        ShowHoverOrSelection();
        break;
    case StatusAfterEdit::Selected:
        ShowItemStatus(view_->SelectedItem);
        tool_->UpdateHover();
        break;
    case StatusAfterEdit::Cleared:
        view_->HoverItem = 0;
        canvas_->ShowOverObject(false);
        canvas_->SetPanel(SectorCanvas::NumberPanel, {});
        canvas_->SetPanel(SectorCanvas::DescriptionPanel, {});
        break;
    }
}

void TFormSector::Repaint() {
    canvas_->Paint(*view_, *editedSector_);
}

void TFormSector::ShowPreview(const SectorViewState& preview) {
    canvas_->Paint(preview, *editedSector_);
}

void TFormSector::Zoom(int steps, int column, int row) {
    ScreenPoint mouse{column, row};
    for (int k = 0; k < std::abs(steps); ++k) {
        const SectorViewport before = canvas_->Viewport();
        const SectorPlacement placement = ZoomAboutPoint(view_->ScaleLevel, steps > 0 ? -1 : +1, mouse, before);
        ApplyPlacement(placement);
        // The mouse stays over the same pixel of the scroll box; the picture moved under it.
        mouse = {mouse.Column - before.ScrollX + placement.ScrollX, mouse.Row - before.ScrollY + placement.ScrollY};
    }
}

void TFormSector::ApplyPlacement(const SectorPlacement& placement) {
    if (placement.ScaleLevel != view_->ScaleLevel) {
        view_->ScaleLevel = placement.ScaleLevel;
        ApplyScaleLevel(0);
    }
    canvas_->ScrollTo(placement.ScrollX, placement.ScrollY);
}

void TFormSector::ShowAll() {
    tool_->EndSelectionFrame();
    ApplyPlacement(ShowAllPlacement(*view_, canvas_->Viewport()));
}

void TFormSector::ShowAllOnOpenChange() {
    EditorSettings().SetShowWholeSectorOnOpen(ShowAllOnOpenItem->isChecked());
}

void TFormSector::ShowSelection() {
    ApplyPlacement(BringIntoView(*view_, SelectedPositions(*view_), canvas_->Viewport()));
}

void TFormSector::ApplyScaleLevel(int step) {
    tool_->EndSelectionFrame();
    const bool changed = SetScaleLevel(*view_, step);
    ShowScaleLimits(CanScalePlus(*view_), CanScaleMinus(*view_));
    if (!changed)
        return;
    Repaint();
    tool_->UpdateHover();
}

void TFormSector::ScaleBest() {
    view_->ScaleLevel = MaxScaleLevel;
    ApplyScaleLevel(0);
}

void TFormSector::ChangeAxis() {
    tool_->EndSelectionFrame();
    orrelis::ChangeAxis(*view_);
    ShowPlane(view_->ShowXY);
    Repaint();
    tool_->UpdateHover();
}

void TFormSector::SectorCenter() {
    canvas_->Centre();
}

QPoint TFormSector::ScreenPointOf(std::int32_t x, std::int32_t y, std::int32_t z) const {
    const ScreenPoint p = WorldToScreen(*view_, ViewItem{x, y, z});
    return QPoint(p.Column, p.Row);
}

void TFormSector::ShowItemStatus(std::uint16_t position) {
    canvas_->SetPanel(SectorCanvas::NumberPanel, QString::fromStdString(ItemNumberText(*view_, position)));
    canvas_->SetPanel(
        SectorCanvas::DescriptionPanel,
        FromGameText(ItemDescription(*view_, position, *editedSector_, app_.Texts(), gateCaptions_)));
}

void TFormSector::ShowHoverOrSelection() {
    const std::size_t selected = SelectionCount(*view_);
    if (view_->HoverItem == 0 && selected > 1) {
        canvas_->SetPanel(SectorCanvas::NumberPanel, {});
        canvas_->SetPanel(SectorCanvas::DescriptionPanel, tr("Выбрано объектов: %1").arg(selected));
        return;
    }
    ShowItemStatus(view_->HoverItem != 0 ? view_->HoverItem : view_->SelectedItem);
}

// ---- Keys -----------------------------------------------------------------------------------------------

bool TFormSector::FormKeyDown(int key, Qt::KeyboardModifiers) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        tool_->Stop();
        OpenSelectedObject();
        return true;
    case Qt::Key_Left:
        MoveSelected(-1, 0);
        return true;
    case Qt::Key_Right:
        MoveSelected(+1, 0);
        return true;
    case Qt::Key_Up:
        MoveSelected(0, +1);
        return true;
    case Qt::Key_Down:
        MoveSelected(0, -1);
        return true;
    case Qt::Key_Home:
        ShowAll();
        return true;
    case Qt::Key_End:
        ScaleBest();
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        ScalePlus();
        return true;
    case Qt::Key_Minus:
        ScaleMinus();
        return true;
    case Qt::Key_I:
        FileProperty();
        return true;
    case Qt::Key_Q:
        EditNextStation();
        return true;
    default:
        return false;
    }
}

void TFormSector::keyPressEvent(QKeyEvent* event) {
    if (FormKeyDown(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormSector::PopupVerify() {
    tool_->Stop();
    tool_->ForgetDoubleClick();
    DeletePopup->setEnabled(false);
    PropertyPopup->setEnabled(false);
    PastePopup->setEnabled(!objectClipboard_->Empty());
    if (view_->HoverItem == 0) {
        tool_->ClearSelection();
    } else if (SelectionCount(*view_) > 1 && IsSelected(*view_, view_->HoverItem)) {
        // On a member of a selection of several: the commands are for the selection, the properties
        // for the object clicked.
        FocusSelected(*view_, view_->HoverItem);
        PropertyPopup->setEnabled(view_->List.at(view_->HoverItem).Kind != GateKind);
    } else {
        tool_->SelectItem(view_->HoverItem);
        if (view_->List.at(view_->HoverItem).Kind != GateKind) {
            DeletePopup->setEnabled(true);
            PropertyPopup->setEnabled(true);
        }
    }
    const bool objectsSelected = !SelectedObjects(*view_).empty();
    CopyPopup->setEnabled(objectsSelected);
    DeleteSelectedPopup->setEnabled(objectsSelected && SelectionCount(*view_) > 1);
}

void TFormSector::EditNextStation() {
    if (editedSector_->Stations.Count == 0)
        return;
    // The release of a drag would move the newly selected station instead of the dragged object.
    tool_->Stop();
    SelectOnly(*view_, NextStationItem(*view_, *editedSector_));
    Repaint();
    ShowItemStatus(view_->SelectedItem);
    ShowSelection();
}

// ---- Edits ----------------------------------------------------------------------------------------------

bool TFormSector::RunObjectDialog(std::uint16_t kind, std::uint16_t number) {
    ObjectDialog* dialog = DialogOf(kind);
    // A modal dialog takes the mouse: the release of a drag it interrupts never arrives.
    tool_->Stop();
    exchange_->DialogSector = *editedSector_;
    exchange_->DialogObjectNumber = number;
    if (dialog)
        dialog->Open(*exchange_);
    return exchange_->DialogObjectNumber != 0;
}

bool TFormSector::OpenObjectDialog(std::uint16_t position) {
    if (!view_->List.Contains(position))
        return false;
    const ViewItem item = view_->List.at(position);
    if (item.Kind == GateKind || !DialogOf(item.Kind) || !RunObjectDialog(item.Kind, item.Number))
        return false;
    *editedSector_ = exchange_->DialogSector;
    const ItemRef edited{item.Kind, exchange_->DialogObjectNumber};
    ObjectsChanged({edited}, edited, StatusAfterEdit::Selected);
    CommitEdit(tr("изменение объекта"));
    return true;
}

void TFormSector::OpenSelectedObject() {
    OpenObjectDialog(view_->SelectedItem);
}

void TFormSector::CreateObject(int code) {
    const bool atMouse = code >= 10;
    const int kindCode = atMouse ? code / 10 : code;
    if (kindCode < SunKind || kindCode > ShipKind)
        return;
    const auto kind = SectorObjectKind(kindCode);
    if (AppendNewObject(*editedSector_, kind, NewObjectPosition(*view_, atMouse), random_,
                        app_.Catalogue()) == 0)
        return;
    if (!RunObjectDialog(std::uint16_t(kindCode), 0)) {
        DropNewestObject(*editedSector_, kind);
        return;
    }
    *editedSector_ = exchange_->DialogSector;
    const ItemRef created{std::uint16_t(kindCode), exchange_->DialogObjectNumber};
    ObjectsChanged({created}, created, StatusAfterEdit::HoverOrSelection);
    const QString names[] = {tr("создание солнца"), tr("создание планеты"), tr("создание астероида"),
                             tr("создание станции"), tr("создание корабля")};
    CommitEdit(names[kindCode - SunKind]);
}

bool TFormSector::DeleteObject(std::uint16_t position) {
    if (!view_->List.Contains(position))
        return false;
    const ViewItem item = view_->List.at(position);
    return item.Kind != GateKind &&
           DeleteSectorObject(*editedSector_, SectorObjectKind(item.Kind), item.Number);
}

void TFormSector::EditDelete() {
    const std::vector<ObjectRef> objects = SelectedObjects(*view_);
    if (SelectionCount(*view_) > 1) {
        if (objects.empty())
            return;
        tool_->Stop();
        if (objects.size() > 1 &&
            !app_.Msg().AskYesNo(this, tr("Удалить выбранные объекты (%1)?").arg(objects.size())))
            return;
        DeleteSectorObjects(*editedSector_, objects);
    } else if (!DeleteObject(view_->SelectedItem)) {
        return;
    }
    ObjectsChanged({}, {}, StatusAfterEdit::HoverOrSelection);
    CommitEdit(objects.size() > 1 ? tr("удаление объектов") : tr("удаление объекта"));
}

void TFormSector::EditDeleteAll() {
    DeleteAllObjects(*editedSector_);
    ObjectsChanged({}, {}, StatusAfterEdit::Cleared);
    CommitEdit(tr("удаление всех объектов"));
}

void TFormSector::EditNoChange() {
    *editedSector_ = *openedSector_;
    editStartSectorX_ = app_.World().Settings.StartSectorX;
    editStartSectorY_ = app_.World().Settings.StartSectorY;
    const int cell = CellIndex(editedSector_->X, editedSector_->Y);
    TextDescriptions& texts = app_.Texts();
    texts.SetCellGateText(cell, savedWayText_);
    texts.SetCellName(cell, savedNameText_);
    texts.SetCellDescription(cell, savedDescriptionText_);
    tool_->Stop();
    tool_->ForgetDoubleClick();
    ShowCaption(FromGameText(SectorCaptionWithName(*editedSector_, savedNameText_)));
    ObjectsChanged({}, {}, StatusAfterEdit::Cleared);
    CommitEdit(tr("отмена всех изменений"));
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
    // A run of key moves of other objects is a step of its own.
    const std::vector<ItemRef> selection = SelectionRefs(*view_);
    if (keyMove && keyMoveState_ && selection != keyMoveGroup_)
        FlushKeyMove();
    if (!move || !MoveObjectsBy(*editedSector_, move->Objects, move->Shift))
        return;
    const bool several = selection.size() > 1;
    ObjectsChanged(selection, SelectedRef(*view_),
                   several ? StatusAfterEdit::HoverOrSelection : StatusAfterEdit::Selected);
    const QString stepName = several ? tr("перемещение объектов") : tr("перемещение объекта");
    if (!keyMove) {
        CommitEdit(stepName);
        return;
    }
    keyMoveGroup_ = selection;
    keyMoveName_ = stepName;
    keyMoveState_ = CaptureEditState();
    sectorModified_ = !(*keyMoveState_ == *openedState_);
    NoChangeItem->setEnabled(sectorModified_);
    UpdateUndoCommands();
}

void TFormSector::EditCopy() {
    const std::vector<ObjectRef> objects = SelectedObjects(*view_);
    if (!objects.empty())
        CopyObjects(*editedSector_, objects, *objectClipboard_);
}

void TFormSector::EditPaste() {
    PasteObjectGroup(*objectClipboard_, {}, tr("вставка объектов"));
}

void TFormSector::PopupPaste() {
    // The group's centre lands on the point that the context menu was opened at.
    PasteObjectGroup(*objectClipboard_, ShiftToMouse(*view_, ClipboardCentre(*objectClipboard_)),
                     tr("вставка объектов"));
}

void TFormSector::EditDuplicate() {
    const std::vector<ObjectRef> objects = SelectedObjects(*view_);
    if (objects.empty())
        return;
    auto copy = std::make_unique<ObjectClipboard>();
    CopyObjects(*editedSector_, objects, *copy);
    PasteObjectGroup(*copy, DuplicateShift(*view_), tr("дублирование объектов"));
}

void TFormSector::PasteObjectGroup(const ObjectClipboard& clipboard, WorldShift shift,
                                   const QString& stepName) {
    if (clipboard.Empty())
        return;
    tool_->Stop();
    const PasteResult result = PasteObjects(*editedSector_, clipboard, shift);
    if (result.FullTable != ObjectTable::None) {
        app_.Msg().Error(this, FullTableText(result.FullTable));
        return;
    }
    const std::vector<ItemRef> pasted = ItemRefsOf(result.Placed);
    ObjectsChanged(pasted, pasted.empty() ? ItemRef{} : pasted.back(), StatusAfterEdit::HoverOrSelection);
    ShowSelection();
    CommitEdit(stepName);
}

QString TFormSector::FullTableText(ObjectTable table) const {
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
    return tr("Объекты не вставлены: в секторе не может быть больше %1 %2.").arg(CapacityOf(table)).arg(name);
}

void TFormSector::FileProperty() {
    tool_->Stop();
    exchange_->DialogSector = *editedSector_;
    if (sectorPropertyDialog_) {
        const int cell = CellIndex(editedSector_->X, editedSector_->Y);
        TextDescriptions& texts = app_.Texts();
        auto values = std::make_unique<SectorPropertyValues>();
        values->Sector = exchange_->DialogSector;
        values->StartSectorX = editStartSectorX_;
        values->StartSectorY = editStartSectorY_;
        values->GateText = texts.CellGateText(cell);
        values->Name = texts.CellName(cell);
        values->Description = texts.CellDescription(cell);
        bool changed = false;
        if (sectorPropertyDialog_(*values, changed)) {
            exchange_->DialogSector = values->Sector;
            editStartSectorX_ = values->StartSectorX;
            editStartSectorY_ = values->StartSectorY;
            texts.SetCellGateText(cell, values->GateText);
            texts.SetCellName(cell, values->Name);
            texts.SetCellDescription(cell, values->Description);
        }
    }
    *editedSector_ = exchange_->DialogSector;
    ShowCaption(FromGameText(SectorCaption(*editedSector_, app_.Texts())));
    CommitEdit(tr("свойства сектора"));
}

// ---- Undo and redo --------------------------------------------------------------------------------------

std::unique_ptr<SectorEditState> TFormSector::CaptureEditState() const {
    auto state = std::make_unique<SectorEditState>();
    state->Sector = *editedSector_;
    state->Texts = CellTextsOf(app_.Texts(), CellIndex(editedSector_->X, editedSector_->Y));
    state->StartSectorX = editStartSectorX_;
    state->StartSectorY = editStartSectorY_;
    state->Selected = SelectedRef(*view_);
    return state;
}

void TFormSector::FlushKeyMove() {
    if (!keyMoveState_)
        return;
    const std::unique_ptr<SectorEditState> moved = std::move(keyMoveState_);
    history_->Commit(keyMoveName_.toStdString(), *moved);
}

void TFormSector::CommitEdit(const QString& stepName) {
    FlushKeyMove();
    const std::unique_ptr<SectorEditState> state = CaptureEditState();
    history_->Commit(stepName.toStdString(), *state);
    // The sector counts as changed while it differs from the opening, however it got there.
    sectorModified_ = !(*state == *openedState_);
    NoChangeItem->setEnabled(sectorModified_);
    UpdateUndoCommands();
}

void TFormSector::UpdateUndoCommands() {
    const QString undoName = keyMoveState_         ? keyMoveName_
                             : history_->CanUndo() ? QString::fromStdString(history_->UndoName())
                                                   : QString();
    const QString redoName =
        !keyMoveState_ && history_->CanRedo() ? QString::fromStdString(history_->RedoName()) : QString();
    ShowUndoSteps(undoName, redoName);
}

void TFormSector::EditUndo() {
    FlushKeyMove();
    auto state = std::make_unique<SectorEditState>();
    if (history_->Undo(*state))
        ApplyEditState(*state);
    UpdateUndoCommands();
}

void TFormSector::EditRedo() {
    FlushKeyMove();
    auto state = std::make_unique<SectorEditState>();
    if (history_->Redo(*state))
        ApplyEditState(*state);
    UpdateUndoCommands();
}

void TFormSector::ApplyEditState(const SectorEditState& state) {
    // The selection of now stays when the restored sector still has its object clicked last; otherwise
    // the selection of the restored state is taken.
    *editedSector_ = state.Sector;
    const int cell = CellIndex(editedSector_->X, editedSector_->Y);
    TextDescriptions& texts = app_.Texts();
    texts.SetCellGateText(cell, state.Texts.GateText);
    texts.SetCellName(cell, state.Texts.Name);
    texts.SetCellDescription(cell, state.Texts.Description);
    editStartSectorX_ = state.StartSectorX;
    editStartSectorY_ = state.StartSectorY;
    tool_->Stop();
    tool_->ForgetDoubleClick();
    // Back at the state of the opening, closing reports no change.
    sectorModified_ = !(state == *openedState_);
    NoChangeItem->setEnabled(sectorModified_);
    ShowCaption(FromGameText(SectorCaption(*editedSector_, texts)));
    ObjectsChanged(SelectionRefs(*view_), SelectedRef(*view_), StatusAfterEdit::HoverOrSelection,
                   state.Selected);
}

} // namespace orrelis
