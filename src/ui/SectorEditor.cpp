#include "ui/SectorEditor.h"

#include "core/TextDescriptions.h"
#include "ui/DialogWidgets.h"
#include "ui/EditorApp.h"
#include "ui/Forms.h"
#include "ui/GameText.h"
#include "ui/Messages.h"
#include "view/SectorIcons.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace orrelis {

namespace {

constexpr QSize ClientSize{701, 562};
constexpr QSize ScrollBoxSize{701, 501};
constexpr int ToolBarHeight = 35;
// Status panels: the mouse's X, Y and Z, "ID", the item's number, a gap, the item's description. The
// coordinate panels are as wide as their widest value needs (0 here), the description takes the rest.
constexpr int PanelWidths[7] = {0, 0, 0, 20, 30, 5, 0};
constexpr int DescriptionPanel = 6;
const QString WidestCoordinate = QStringLiteral("-2147000000");
constexpr bool PanelBevelled[7] = {true, true, true, false, true, false, true};
constexpr bool PanelRightAligned[7] = {true, true, true, false, true, false, false};
// A press and release no more than this many pixels apart on either axis is a click, not a drag.
constexpr int ClickTolerance = 1;

QImage CanvasImage(const Canvas& canvas) {
    return QImage(reinterpret_cast<const uchar*>(canvas.Pixels().data()), canvas.Width(), canvas.Height(),
                  canvas.Width() * 4, QImage::Format_RGB32);
}

// A tool bar picture: the icon that the sector picture shows for a kind, on its background.
QIcon ObjectIcon(std::uint16_t kind) {
    SectorRecord sample = NewSectorRecord();
    StationRecord station;
    station.CallKind = 5;
    station.StationType = 208;
    station.Race = 1;
    sample.Stations.Append(station);
    ShipRecord ship;
    ship.ShipType = ShipM3;
    ship.ShownRace = 1;
    sample.Ships.Append(ship);
    Canvas canvas(24, 24, SectorBackground);
    PaintIcon(canvas, ViewItem{0, 0, 0, kind, 1, HitSizeOf(kind)}, sample, 12, 12);
    return QIcon(QPixmap::fromImage(CanvasImage(canvas).copy()));
}

QIcon DrawnIcon(const std::function<void(QPainter&)>& draw) {
    QPixmap picture(24, 24);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return QIcon(picture);
}

QIcon PlaneIcon(const QString& text) {
    return DrawnIcon([&](QPainter& p) {
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setStyleHint(QFont::SansSerif);
        font.setPixelSize(11);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(0, 0, 128));
        p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, text);
    });
}

QIcon MagnifierIcon(bool plus) {
    return DrawnIcon([&](QPainter& p) {
        p.setPen(QPen(QColor(0, 0, 128), 2));
        p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
        p.drawLine(QPointF(15, 15), QPointF(21, 21));
        p.setPen(QPen(QColor(0, 0, 128), 1.5));
        p.drawLine(QPointF(7, 10), QPointF(13, 10));
        if (plus)
            p.drawLine(QPointF(10, 7), QPointF(10, 13));
    });
}

QIcon CentreIcon() {
    return DrawnIcon([](QPainter& p) {
        p.setPen(QPen(QColor(0, 0, 128), 1.5));
        p.drawEllipse(QPointF(12, 12), 7, 7);
        p.drawLine(QPointF(12, 2), QPointF(12, 22));
        p.drawLine(QPointF(2, 12), QPointF(22, 12));
    });
}

QIcon DeleteIcon() {
    return DrawnIcon([](QPainter& p) {
        p.setPen(QPen(QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
    });
}

QFont WindowFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

} // namespace

// ---- The picture ----------------------------------------------------------------------------------------

SectorImage::SectorImage(QWidget* parent)
    : QWidget(parent), canvas_(SectorPictureSize, SectorPictureSize, SectorBackground) {
    setObjectName(QStringLiteral("Image1"));
    setFixedSize(SectorPictureSize, SectorPictureSize);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

QColor SectorImage::PixelAt(int x, int y) const {
    const Rgb c = canvas_.Pixel(x, y);
    return QColor(c.R, c.G, c.B);
}

void SectorImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, CanvasImage(canvas_));
}

void SectorImage::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved(event->position().toPoint());
}

void SectorImage::mousePressEvent(QMouseEvent* event) {
    emit mousePressed(event->button(), event->position().toPoint(), event->modifiers());
}

void SectorImage::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseReleased(event->button(), event->position().toPoint());
}

void SectorImage::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit doubleClicked(event->position().toPoint());
    else
        emit mousePressed(event->button(), event->position().toPoint(), event->modifiers());
}

void SectorImage::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Mouse)
        emit contextMenuRequested(event->pos());
}

void SectorImage::wheelEvent(QWheelEvent* event) {
    // One notch is 120; touch pads send smaller steps, which add up to notches.
    wheelRest_ += event->angleDelta().y();
    const int steps = wheelRest_ / 120;
    wheelRest_ -= steps * 120;
    if (steps != 0)
        emit wheelTurned(steps);
    event->accept();
}

// ---- The window -----------------------------------------------------------------------------------------

TFormSector::TFormSector(EditorApp& app, QWidget* parent)
    : QDialog(parent), app_(app), editedSector_(std::make_unique<SectorRecord>()),
      openedSector_(std::make_unique<SectorRecord>()), view_(std::make_unique<SectorViewState>()),
      exchange_(std::make_unique<ObjectDialogProtocol>()),
      objectClipboard_(std::make_unique<ObjectClipboard>()), random_(MakeStandardRandomSource()) {
    setObjectName(QStringLiteral("FormSector"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(WindowFont());
    setFocusPolicy(Qt::StrongFocus);
    move(WindowPosition::FormSector);
    history_ = std::make_unique<SnapshotHistory<SectorEditState>>();
    openedState_ = std::make_unique<SectorEditState>();

    CreateActions();
    CreateMenus();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenu);
    CreateToolBar();
    layout->addWidget(ToolBar1);

    ScrollBoxSector = new QScrollArea(this);
    ScrollBoxSector->setObjectName(QStringLiteral("ScrollBoxSector"));
    ScrollBoxSector->setFixedSize(ScrollBoxSize);
    ScrollBoxSector->setFocusPolicy(Qt::NoFocus);
    ScrollBoxSector->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ScrollBoxSector->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Image1 = new SectorImage;
    ScrollBoxSector->setWidget(Image1);
    layout->addWidget(ScrollBoxSector);

    CreateStatusBar();
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Image1, &SectorImage::mouseMoved, this, [this](QPoint p) { Image1MouseMove(p.x(), p.y()); });
    connect(Image1, &SectorImage::mousePressed, this,
            [this](Qt::MouseButton button, QPoint p, Qt::KeyboardModifiers modifiers) {
                Image1MouseDown(button, p.x(), p.y(), modifiers);
            });
    connect(Image1, &SectorImage::mouseReleased, this,
            [this](Qt::MouseButton, QPoint p) { Image1MouseUp(p.x(), p.y()); });
    connect(Image1, &SectorImage::doubleClicked, this, [this](QPoint p) {
        Image1DblClick();
        // The toolkit reports the second press of a double click as the double click itself; it is
        // the press that the double click skips.
        Image1MouseDown(Qt::LeftButton, p.x(), p.y());
    });
    connect(Image1, &SectorImage::contextMenuRequested, this, [this](QPoint p) {
        PopupVerify();
        PopupMenu1->popup(Image1->mapToGlobal(p));
    });
    connect(Image1, &SectorImage::wheelTurned, this, [this](int steps) {
        for (int k = 0; k < std::abs(steps); ++k)
            steps > 0 ? ScalePlus() : ScaleMinus();
    });
}

TFormSector::~TFormSector() = default;

QAction* TFormSector::MakeAction(const char* name, const QString& text, const QString& hint,
                                 void (TFormSector::*handler)()) {
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty()) {
        action->setToolTip(hint);
        action->setStatusTip(hint);
    }
    connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return action;
}

void TFormSector::CreateActions() {
    PropertyItem = MakeAction("PropertyItem", tr("Свойства"), {}, &TFormSector::FileProperty);
    PropertyItem->setShortcut(QKeySequence(Qt::Key_I));
    CloseItem = MakeAction("CloseItem", tr("Закрыть"), {}, &TFormSector::FileClose);
    CloseItem->setShortcut(QKeySequence(Qt::Key_Escape));

    CreateSunItem = MakeAction("CreateSunItem", tr("Солнце"), {}, &TFormSector::EditCreateSun);
    CreateSunItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    CreatePlanetItem = MakeAction("CreatePlanetItem", tr("Планету"), {}, &TFormSector::EditCreatePlanet);
    CreatePlanetItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    CreateAsteroidItem =
        MakeAction("CreateAsteroidItem", tr("Астероид"), {}, &TFormSector::EditCreateAsteroid);
    CreateAsteroidItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    CreateStationItem = MakeAction("CreateStationItem", tr("Станцию"), {}, &TFormSector::EditCreateStation);
    CreateStationItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    CreateShipItem = MakeAction("CreateShipItem", tr("Корабль"), {}, &TFormSector::EditCreateShip);
    CreateShipItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    DeleteItem = MakeAction("DeleteItem", tr("Удалить объект"), {}, &TFormSector::EditDelete);
    DeleteItem->setShortcut(QKeySequence(Qt::Key_Delete));
    DeleteAllItem = MakeAction("DeleteAllItem", tr("Удалить все"), {}, &TFormSector::EditDeleteAll);
    NoChangeItem = MakeAction("NoChangeItem", tr("Отменить все изменения"), {}, &TFormSector::EditNoChange);
    NoChangeItem->setEnabled(false);
    CopyItem = MakeAction("CopyItem", tr("Копировать"), {}, &TFormSector::EditCopy);
    CopyItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    PasteItem = MakeAction("PasteItem", tr("Вставить объекты"), {}, &TFormSector::EditPaste);
    PasteItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    DuplicateItem = MakeAction("DuplicateItem", tr("Дублировать"), {}, &TFormSector::EditDuplicate);
    DuplicateItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    UndoItem = MakeAction("UndoItem", tr("Отменить"), {}, &TFormSector::EditUndo);
    UndoItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    RedoItem = MakeAction("RedoItem", tr("Повторить"), {}, &TFormSector::EditRedo);
    RedoItem->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    addAction(UndoItem);
    addAction(RedoItem);
    UndoItem->setEnabled(false);
    RedoItem->setEnabled(false);
    NextStationKey = MakeAction("NextStationKey", {}, {}, &TFormSector::EditNextStation);
    NextStationKey->setShortcut(QKeySequence(Qt::Key_Q));
    addAction(NextStationKey);

    XYZItem = MakeAction("XYZItem", tr("Повернуть карту"), tr("Изменить отображаемую плоскость"),
                         &TFormSector::ChangeAxis);
    XYZItem->setShortcut(QKeySequence(Qt::Key_Insert));
    CenterItem = MakeAction("CenterItem", tr("Отцентрировать"), {}, &TFormSector::SectorCenter);
    ScaleUpItem = MakeAction("ScaleUpItem", tr("Увеличить"), {}, &TFormSector::ScalePlus);
    ScaleUpItem->setShortcut(QKeySequence(Qt::Key_PageUp));
    ScaleDownItem = MakeAction("ScaleDownItem", tr("Уменьшить"), {}, &TFormSector::ScaleMinus);
    ScaleDownItem->setShortcut(QKeySequence(Qt::Key_PageDown));

    CreateSunPopup = MakeAction("CreateSunPopup", tr("Добавить солнце"), {}, &TFormSector::PopupCreateSun);
    CreatePlanetPopup =
        MakeAction("CreatePlanetPopup", tr("Добавить планету"), {}, &TFormSector::PopupCreatePlanet);
    CreateAsteroidPopup =
        MakeAction("CreateAsteroidPopup", tr("Добавить астероид"), {}, &TFormSector::PopupCreateAsteroid);
    CreateStationPopup =
        MakeAction("CreateStationPopup", tr("Добавить станцию"), {}, &TFormSector::PopupCreateStation);
    CreateShipPopup =
        MakeAction("CreateShipPopup", tr("Добавить корабль"), {}, &TFormSector::PopupCreateShip);
    DeletePopup = MakeAction("DeletePopup", tr("Удалить"), {}, &TFormSector::PopupDelete);
    PropertyPopup = MakeAction("PropertyPopup", tr("Свойства объекта"), {}, &TFormSector::PopupProperty);
    DeleteSelectedPopup =
        MakeAction("DeleteSelectedPopup", tr("Удалить выбранные"), {}, &TFormSector::PopupDeleteSelected);
    CopyPopup = MakeAction("CopyPopup", tr("Копировать"), {}, &TFormSector::EditCopy);
    PastePopup = MakeAction("PastePopup", tr("Вставить объекты"), {}, &TFormSector::PopupPaste);

    CreateSunButton =
        MakeAction("CreateSunButton", tr("Солнце"), tr("Добавить солнце"), &TFormSector::EditCreateSun);
    CreatePlanetButton = MakeAction("CreatePlanetButton", tr("Планета"), tr("Добавить планету"),
                                    &TFormSector::EditCreatePlanet);
    CreateAsteroidButton = MakeAction("CreateAsteroidButton", tr("Астероид"), tr("Добавить астероид"),
                                      &TFormSector::EditCreateAsteroid);
    CreateStationButton = MakeAction("CreateStationButton", tr("Станция"), tr("Добавить станцию"),
                                     &TFormSector::EditCreateStation);
    CreateShipButton =
        MakeAction("CreateShipButton", tr("Корабль"), tr("Добавить корабль"), &TFormSector::EditCreateShip);
    DelButton = MakeAction("DelButton", tr("Удалить"), tr("Удалить объект (Del)"), &TFormSector::EditDelete);
    XYZButton =
        MakeAction("XYZButton", tr("Повернуть"), tr("Повернуть карту (Ins)"), &TFormSector::ChangeAxis);
    CenterButton =
        MakeAction("CenterButton", tr("Центр"), tr("Отцентрировать карту"), &TFormSector::SectorCenter);
    ScalePlusButton = MakeAction("ScalePlusButton", tr("Увеличить"), tr("Увеличить масштаб (Page Up)"),
                                 &TFormSector::ScalePlus);
    ScaleMinusButton = MakeAction("ScaleMinusButton", tr("Уменьшить"), tr("Уменьшить масштаб (Page Down)"),
                                  &TFormSector::ScaleMinus);

    CreateSunButton->setIcon(ObjectIcon(SunKind));
    CreatePlanetButton->setIcon(ObjectIcon(PlanetKind));
    CreateAsteroidButton->setIcon(ObjectIcon(AsteroidKind));
    CreateStationButton->setIcon(ObjectIcon(StationKind));
    CreateShipButton->setIcon(ObjectIcon(ShipKind));
    DelButton->setIcon(DeleteIcon());
    CenterButton->setIcon(CentreIcon());
    ScalePlusButton->setIcon(MagnifierIcon(true));
    ScaleMinusButton->setIcon(MagnifierIcon(false));
    CreateSunItem->setIcon(CreateSunButton->icon());
    CreatePlanetItem->setIcon(CreatePlanetButton->icon());
    CreateAsteroidItem->setIcon(CreateAsteroidButton->icon());
    CreateStationItem->setIcon(CreateStationButton->icon());
    CreateShipItem->setIcon(CreateShipButton->icon());
    DeleteItem->setIcon(DelButton->icon());
    CenterItem->setIcon(CenterButton->icon());
    ScaleUpItem->setIcon(ScalePlusButton->icon());
    ScaleDownItem->setIcon(ScaleMinusButton->icon());
    UpdateAxisImage();
}

void TFormSector::CreateMenus() {
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    QMenu* file = MainMenu->addMenu(tr("&Сектор"));
    file->setObjectName(QStringLiteral("FileMenu"));
    file->addAction(PropertyItem);
    file->addSeparator();
    file->addAction(CloseItem);

    QMenu* edit = MainMenu->addMenu(tr("&Правка"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    edit->addAction(UndoItem);
    edit->addAction(RedoItem);
    edit->addSeparator();
    QMenu* create = edit->addMenu(tr("Добавить объект..."));
    create->setObjectName(QStringLiteral("CreateItem"));
    create->menuAction()->setToolTip(tr("Добавить новый объект"));
    create->menuAction()->setStatusTip(create->menuAction()->toolTip());
    edit->setToolTipsVisible(true);
    create->addAction(CreateSunItem);
    create->addAction(CreatePlanetItem);
    create->addAction(CreateAsteroidItem);
    create->addAction(CreateStationItem);
    create->addAction(CreateShipItem);
    edit->addAction(DeleteItem);
    edit->addAction(DeleteAllItem);
    edit->addSeparator();
    edit->addAction(CopyItem);
    edit->addAction(PasteItem);
    edit->addAction(DuplicateItem);
    edit->addSeparator();
    edit->addAction(NoChangeItem);

    QMenu* viewMenu = MainMenu->addMenu(tr("&Вид"));
    viewMenu->setObjectName(QStringLiteral("ViewMenu"));
    viewMenu->setToolTipsVisible(true);
    viewMenu->addAction(XYZItem);
    viewMenu->addAction(CenterItem);
    viewMenu->addSeparator();
    viewMenu->addAction(ScaleUpItem);
    viewMenu->addAction(ScaleDownItem);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(CreateSunPopup);
    PopupMenu1->addAction(CreatePlanetPopup);
    PopupMenu1->addAction(CreateAsteroidPopup);
    PopupMenu1->addAction(CreateStationPopup);
    PopupMenu1->addAction(CreateShipPopup);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(DeletePopup);
    PopupMenu1->addAction(DeleteSelectedPopup);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(CopyPopup);
    PopupMenu1->addAction(PastePopup);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(PropertyPopup);
}

void TFormSector::CreateToolBar() {
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(24, 24));
    ToolBar1->setFixedHeight(ToolBarHeight);
    ToolBar1->setMovable(false);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ToolBar1->addAction(CreateSunButton);
    ToolBar1->addAction(CreatePlanetButton);
    ToolBar1->addAction(CreateAsteroidButton);
    ToolBar1->addAction(CreateStationButton);
    ToolBar1->addAction(CreateShipButton);
    ToolBar1->addSeparator();
    ToolBar1->addAction(DelButton);
    ToolBar1->addSeparator();
    ToolBar1->addAction(XYZButton);
    ToolBar1->addAction(CenterButton);
    ToolBar1->addAction(ScalePlusButton);
    ToolBar1->addAction(ScaleMinusButton);
}

void TFormSector::CreateStatusBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setFixedSize(ClientSize.width(), ClientSize.height() - ToolBarHeight - ScrollBoxSize.height());
    bar->setFont(FieldFont()); // narrow enough for a description with three coordinates
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    for (int k = 0; k < 7; ++k) {
        auto* panel = new ElidingLabel(bar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(k));
        panel->setFrameStyle(PanelBevelled[k] ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
        panel->setAlignment((PanelRightAligned[k] ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        if (k == DescriptionPanel) // the free width, whatever the text asks for
            panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        else
            panel->setFixedWidth(PanelWidths[k] > 0 ? PanelWidths[k] : panel->WidthFor(WidestCoordinate));
        statusPanels_[std::size_t(k)] = panel;
        row->addWidget(panel, k == DescriptionPanel ? 1 : 0);
    }
    statusPanels_[3]->setText(QStringLiteral("ID"));
    layout()->addWidget(bar);
}

void TFormSector::SetObjectDialog(SectorObjectKind kind, ObjectDialog* dialog) {
    objectDialogs_[std::size_t(kind) - std::size_t(SectorObjectKind::Sun)] = dialog;
}

ObjectDialog* TFormSector::DialogOf(std::uint16_t kind) const {
    if (kind < SunKind || kind > ShipKind)
        return nullptr;
    return objectDialogs_[kind - SunKind];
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

    ResetSectorView(*view_, *editedSector_, app_.World().Settings.GateDistance);
    UpdateScaleCommands();
    UpdateAxisImage();
    RedrawSector();
    SectorCenter();
    for (int k : {0, 1, 2, 4, 6})
        SetPanel(k, {});
    Image1->setCursor(Qt::CrossCursor);

    dragging_ = false;
    dragMoved_ = false;
    skipNextMouseDown_ = false;
    banding_ = false;
    sectorModified_ = false;
    NoChangeItem->setEnabled(false);
    lastMouseColumn_ = lastMouseRow_ = -1;

    keyMoveState_.reset();
    openedState_ = CaptureEditState();
    history_->Reset(*openedState_);
    UpdateUndoCommands();
}

bool TFormSector::FormHide(SectorRecord& currentSector) {
    dragging_ = false;
    banding_ = false;
    view_->Frame.Shown = false;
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
    dragging_ = false;
    PopupMenu1->hide();
    QDialog::closeEvent(event);
}

void TFormSector::MarkSectorModified() {
    if (sectorModified_)
        return;
    sectorModified_ = true;
    NoChangeItem->setEnabled(true);
}

void TFormSector::ShowCaption(const QString& caption) {
    setWindowTitle(tr("Редактирование сектора - ") + caption);
}

// ---- The view -------------------------------------------------------------------------------------------

void TFormSector::RedrawSector() {
    orrelis::RedrawSector(Image1->PictureCanvas(), *view_, *editedSector_);
    Image1->CanvasChanged();
}

void TFormSector::ShowDragPreview() {
    // The dragged object follows the cursor on a copy of the view; the sector changes on release.
    auto preview = std::make_unique<SectorViewState>(*view_);
    if (SelectionCount(*preview) > 1)
        DropSelectionAtMouse(*preview, preview->SelectedItem);
    else
        DropItemAtMouse(*preview, preview->SelectedItem);
    orrelis::RedrawSector(Image1->PictureCanvas(), *preview, *editedSector_);
    Image1->CanvasChanged();
}

void TFormSector::UpdateScaleCommands() {
    ScalePlusButton->setEnabled(CanScalePlus(*view_));
    ScaleMinusButton->setEnabled(CanScaleMinus(*view_));
    ScaleUpItem->setEnabled(ScalePlusButton->isEnabled());
    ScaleDownItem->setEnabled(ScaleMinusButton->isEnabled());
}

void TFormSector::UpdateAxisImage() {
    // Image 0 says the X-Y plane is shown, image 1 the X-Z plane.
    XYZButton->setIcon(PlaneIcon(view_->ShowXY ? QStringLiteral("XY") : QStringLiteral("XZ")));
    XYZItem->setIcon(XYZButton->icon());
}

void TFormSector::ApplyScaleLevel(int step) {
    EndSelectionFrame();
    const bool changed = SetScaleLevel(*view_, step);
    UpdateScaleCommands();
    if (!changed)
        return;
    RedrawSector();
    UpdateHover();
}

void TFormSector::ScaleBest() {
    view_->ScaleLevel = MaxScaleLevel;
    ApplyScaleLevel(0);
}

void TFormSector::ChangeAxis() {
    EndSelectionFrame();
    orrelis::ChangeAxis(*view_);
    UpdateAxisImage();
    RedrawSector();
    UpdateHover();
}

void TFormSector::SectorCenter() {
    ScrollBoxSector->horizontalScrollBar()->setValue(SectorCentreScrollX);
    ScrollBoxSector->verticalScrollBar()->setValue(SectorCentreScrollY);
}

QPoint TFormSector::ScreenPointOf(std::int32_t x, std::int32_t y, std::int32_t z) const {
    const ScreenPoint p = WorldToScreen(*view_, ViewItem{x, y, z});
    return QPoint(p.Column, p.Row);
}

void TFormSector::SetPanel(int panel, const QString& text) {
    statusPanels_[std::size_t(panel)]->setText(text);
}

QString TFormSector::StatusText(int panel) const {
    if (panel < 0 || panel >= 7)
        return {};
    return statusPanels_[std::size_t(panel)]->text();
}

void TFormSector::ShowItemStatus(std::uint16_t position) {
    SetPanel(4, QString::fromStdString(ItemNumberText(*view_, position)));
    SetPanel(6, FromGameText(ItemDescription(*view_, position, *editedSector_, app_.Texts(), gateCaptions_)));
}

void TFormSector::ShowHoverOrSelection() {
    const std::size_t selected = SelectionCount(*view_);
    if (view_->HoverItem == 0 && selected > 1) {
        SetPanel(4, {});
        SetPanel(6, tr("Выбрано объектов: %1").arg(selected));
        return;
    }
    ShowItemStatus(view_->HoverItem != 0 ? view_->HoverItem : view_->SelectedItem);
}

void TFormSector::RefreshHover() {
    view_->HoverItem = HitTest(*view_, view_->MouseWorldH, view_->MouseWorldV);
    Image1->setCursor(view_->HoverItem != 0 ? Qt::ArrowCursor : Qt::CrossCursor);
    ShowHoverOrSelection();
}

void TFormSector::SelectItem(std::uint16_t position) {
    const bool several = SelectionCount(*view_) > 1;
    if (position == view_->SelectedItem && !several)
        return;
    SelectOnly(*view_, position);
    RedrawSector();
    if (several)
        ShowHoverOrSelection();
}

void TFormSector::ClearSelection() {
    if (view_->SelectedItem == 0)
        return;
    SelectOnly(*view_, 0);
    RedrawSector();
    // With nothing hovered the panels showed the object that is no longer selected.
    ShowHoverOrSelection();
}

void TFormSector::ReselectAfterDialog(std::uint16_t kind, std::uint16_t number) {
    RebuildViewList(*view_, *editedSector_);
    SortViewList(*view_);
    view_->SelectedItem = FindViewItem(*view_, kind, number);
    RedrawSector();
    ShowItemStatus(view_->SelectedItem);
    UpdateHover();
}

void TFormSector::UpdateHover() {
    // Sorting renumbers the list, and a new scale, plane or position moves objects under the mouse: the
    // mouse's world point and the hovered object are looked up again at the last mouse pixel, so that the
    // next press or context menu takes what is under the cursor.
    if (lastMouseColumn_ >= 0)
        ShowMousePosition(lastMouseColumn_, lastMouseRow_);
    const std::uint16_t hit = HitTest(*view_, view_->MouseWorldH, view_->MouseWorldV);
    if (hit == view_->HoverItem)
        return;
    view_->HoverItem = hit;
    Image1->setCursor(hit != 0 ? Qt::ArrowCursor : Qt::CrossCursor);
    ShowHoverOrSelection();
}

// ---- Mouse and keys -------------------------------------------------------------------------------------

void TFormSector::ShowMousePosition(int column, int row) {
    lastMouseColumn_ = column;
    lastMouseRow_ = row;
    ScreenToWorld(*view_, column, row);
    SetPanel(0, QString::number(view_->MouseWorldH));
    SetPanel(1, view_->ShowXY ? QString::number(view_->MouseWorldV) : QString());
    SetPanel(2, view_->ShowXY ? QString() : QString::number(view_->MouseWorldV));
}

void TFormSector::Image1MouseMove(int column, int row) {
    ShowMousePosition(column, row);
    if (banding_) {
        FollowSelectionFrame(column, row);
        return;
    }
    if (dragging_) {
        const bool beyondClick =
            std::abs(dragStartX_ - column) > ClickTolerance || std::abs(dragStartY_ - row) > ClickTolerance;
        // A group moves whichever of its members was grabbed; a single gate never moves.
        if ((beyondClick || dragMoved_) && view_->List.Contains(view_->SelectedItem) &&
            (view_->List.at(view_->SelectedItem).Kind != GateKind || SelectionCount(*view_) > 1)) {
            dragMoved_ = true;
            ShowDragPreview();
        }
        return;
    }
    const std::uint16_t hit = HitTest(*view_, view_->MouseWorldH, view_->MouseWorldV);
    Image1->setCursor(hit != 0 ? Qt::ArrowCursor : Qt::CrossCursor);
    if (hit != view_->HoverItem) {
        view_->HoverItem = hit;
        ShowHoverOrSelection();
    }
}

void TFormSector::Image1MouseDown(Qt::MouseButton button, int column, int row,
                                  Qt::KeyboardModifiers modifiers) {
    if (skipNextMouseDown_) {
        skipNextMouseDown_ = false;
        return;
    }
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    const bool adding = button == Qt::LeftButton && (modifiers & Qt::ControlModifier);
    if (view_->HoverItem == 0) {
        if (!adding)
            ClearSelection();
        if (button == Qt::LeftButton)
            StartSelectionFrame(column, row, adding);
        return;
    }
    if (adding) {
        ToggleSelected(*view_, view_->HoverItem);
        RedrawSector();
        ShowHoverOrSelection();
        return;
    }
    // A press on a member of a selection of several keeps the selection, for a drag of all of them.
    pressedInGroup_ = SelectionCount(*view_) > 1 && IsSelected(*view_, view_->HoverItem);
    if (pressedInGroup_)
        FocusSelected(*view_, view_->HoverItem);
    else
        SelectItem(view_->HoverItem);
    if (button == Qt::LeftButton) {
        dragging_ = true;
        dragMoved_ = false;
        dragStartX_ = column;
        dragStartY_ = row;
    }
}

void TFormSector::EndSelectionFrame() {
    // Ends a selection rectangle, keeping what it selected. A new scale or plane ends it too: their sort
    // renumbers the positions that the rectangle adds to.
    if (!std::exchange(banding_, false))
        return;
    if (std::exchange(view_->Frame.Shown, false))
        RedrawSector();
}

void TFormSector::StartSelectionFrame(int column, int row, bool adding) {
    banding_ = true;
    dragStartX_ = column;
    dragStartY_ = row;
    bandBase_ = adding ? SelectedPositions(*view_) : std::vector<std::uint16_t>{};
    view_->Frame = SelectionFrame{false, {column, row}, {column, row}};
}

void TFormSector::FollowSelectionFrame(int column, int row) {
    const bool beyondClick =
        std::abs(dragStartX_ - column) > ClickTolerance || std::abs(dragStartY_ - row) > ClickTolerance;
    if (!beyondClick && !view_->Frame.Shown)
        return;
    view_->Frame.Shown = true;
    view_->Frame.To = {column, row};
    auto corner = std::make_unique<SectorViewState>();
    corner->Scale = view_->Scale;
    ScreenToWorld(*corner, dragStartX_, dragStartY_);
    const std::uint16_t primary = view_->SelectedItem;
    SelectItems(*view_, bandBase_, false);
    if (std::find(bandBase_.begin(), bandBase_.end(), primary) != bandBase_.end())
        view_->SelectedItem = primary;
    SelectItems(*view_,
                ItemsTouchingRectangle(*view_, corner->MouseWorldH, corner->MouseWorldV, view_->MouseWorldH,
                                       view_->MouseWorldV),
                true);
    RedrawSector();
    ShowHoverOrSelection();
}

void TFormSector::Image1MouseUp(int column, int row) {
    if (banding_) {
        EndSelectionFrame();
        UpdateHover();
        return;
    }
    if (!dragging_)
        return;
    dragging_ = false;
    const bool previewShown = dragMoved_;
    dragMoved_ = false;
    const bool inGroup = std::exchange(pressedInGroup_, false);
    if (std::abs(dragStartX_ - column) <= ClickTolerance && std::abs(dragStartY_ - row) <= ClickTolerance) {
        // A click on a member of a selection of several selects that one alone.
        if (inGroup)
            SelectItem(view_->SelectedItem);
        else if (previewShown)
            RedrawSector();
        return;
    }
    ScreenToWorld(*view_, column, row);
    if (SelectionCount(*view_) > 1) {
        if (DropSelectionAtMouse(*view_, view_->SelectedItem) &&
            StoreSelectedPositions(*view_, *editedSector_)) {
            MarkSectorModified();
            SortViewList(*view_);
            RedrawSector();
            ShowHoverOrSelection();
            UpdateHover();
            CommitEdit(tr("перемещение объектов"));
        } else if (previewShown) {
            RedrawSector();
        }
        return;
    }
    if (DropItemAtMouse(*view_, view_->SelectedItem) &&
        StoreItemPosition(*view_, view_->SelectedItem, *editedSector_)) {
        MarkSectorModified();
        SortViewList(*view_);
        RedrawSector();
        ShowItemStatus(view_->SelectedItem);
        UpdateHover();
        CommitEdit(tr("перемещение объекта"));
    } else if (previewShown) {
        RedrawSector();
    }
}

void TFormSector::Image1DblClick() {
    StopDragging();
    skipNextMouseDown_ = true;
    if (view_->HoverItem == 0) {
        ClearSelection();
        return;
    }
    SelectItem(view_->HoverItem);
    OpenSelectedObject();
}

void TFormSector::StopDragging() {
    // A drag that ends without its release must not leave the object drawn at the mouse, nor a
    // selection frame on the picture.
    dragging_ = false;
    pressedInGroup_ = false;
    banding_ = false;
    const bool frameShown = std::exchange(view_->Frame.Shown, false);
    if (std::exchange(dragMoved_, false) || frameShown)
        RedrawSector();
}

void TFormSector::OpenSelectedObject() {
    if (view_->SelectedItem == 0)
        return;
    const ViewItem item = view_->List.at(view_->SelectedItem);
    if (OpenObjectDialog(view_->SelectedItem))
        ReselectAfterDialog(item.Kind, exchange_->DialogObjectNumber);
}

void TFormSector::MoveSelected(int dh, int dv) {
    if (view_->SelectedItem == 0)
        return;
    if (SelectionCount(*view_) > 1) {
        MoveSelectedGroup(dh, dv);
        return;
    }
    StopDragging();
    if (keyMoveState_ && SelectionRefs(*view_) != keyMoveGroup_)
        FlushKeyMove();
    if (!MoveItemBy(*view_, view_->SelectedItem, dh, dv) ||
        !StoreItemPosition(*view_, view_->SelectedItem, *editedSector_))
        return;
    MarkSectorModified();
    SortViewList(*view_);
    RedrawSector();
    ShowItemStatus(view_->SelectedItem);
    UpdateHover();
    NoteKeyMove(tr("перемещение объекта"));
}

void TFormSector::MoveSelectedGroup(int dh, int dv) {
    StopDragging();
    if (keyMoveState_ && SelectionRefs(*view_) != keyMoveGroup_)
        FlushKeyMove();
    if (!MoveSelectionBy(*view_, std::int64_t(dh) * view_->Scale, std::int64_t(dv) * view_->Scale) ||
        !StoreSelectedPositions(*view_, *editedSector_))
        return;
    MarkSectorModified();
    SortViewList(*view_);
    RedrawSector();
    ShowHoverOrSelection();
    UpdateHover();
    NoteKeyMove(tr("перемещение объектов"));
}

void TFormSector::NoteKeyMove(const QString& stepName) {
    keyMoveGroup_ = SelectionRefs(*view_);
    keyMoveName_ = stepName;
    keyMoveState_ = CaptureEditState();
    UpdateUndoCommands();
}

void TFormSector::PopupVerify() {
    StopDragging();
    skipNextMouseDown_ = false;
    DeletePopup->setEnabled(false);
    PropertyPopup->setEnabled(false);
    PastePopup->setEnabled(!objectClipboard_->Empty());
    if (view_->HoverItem == 0) {
        ClearSelection();
    } else if (SelectionCount(*view_) > 1 && IsSelected(*view_, view_->HoverItem)) {
        // On a member of a selection of several: the commands are for the selection, the properties
        // for the object clicked.
        FocusSelected(*view_, view_->HoverItem);
        PropertyPopup->setEnabled(view_->List.at(view_->HoverItem).Kind != GateKind);
    } else {
        SelectItem(view_->HoverItem);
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
    StopDragging();
    SelectOnly(*view_, NextStationItem(*view_, *editedSector_));
    RedrawSector();
    ShowItemStatus(view_->SelectedItem);
}

bool TFormSector::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    Q_UNUSED(modifiers);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        StopDragging();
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
        view_->ScaleLevel = DefaultScaleLevel;
        ApplyScaleLevel(0);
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

// ---- Object operations ----------------------------------------------------------------------------------

bool TFormSector::OpenObjectDialog(std::uint16_t position) {
    if (!view_->List.Contains(position))
        return false;
    const ViewItem& item = view_->List.at(position);
    ObjectDialog* dialog = DialogOf(item.Kind);
    if (item.Kind == GateKind || !dialog)
        return false;
    // A modal dialog takes the mouse: the release of a drag it interrupts never arrives.
    StopDragging();
    exchange_->DialogSector = *editedSector_;
    exchange_->DialogObjectNumber = item.Number;
    dialog->Open(*exchange_);
    if (exchange_->DialogObjectNumber == 0)
        return false;
    *editedSector_ = exchange_->DialogSector;
    MarkSectorModified();
    CommitEdit(tr("изменение объекта"));
    return true;
}

void TFormSector::CreateObject(int code) {
    const bool atMouse = code >= 10;
    const int kindCode = atMouse ? code / 10 : code;
    if (kindCode < SunKind || kindCode > ShipKind)
        return;
    const auto kind = SectorObjectKind(kindCode);
    WorldPosition position;
    if (atMouse) {
        position.X = view_->MouseWorldH;
        (view_->ShowXY ? position.Y : position.Z) = view_->MouseWorldV;
    }
    std::uint16_t number = 0;
    switch (kind) {
    case SectorObjectKind::Sun:
        number = AppendNewSun(*editedSector_, position, random_);
        break;
    case SectorObjectKind::Planet:
        number = AppendNewPlanet(*editedSector_, position, random_);
        break;
    case SectorObjectKind::Asteroid:
        number = AppendNewAsteroid(*editedSector_, position, random_);
        break;
    case SectorObjectKind::Station: {
        NewStationType type;
        if (ChooseNewStationType(app_.Catalogue(), SectorRace(*editedSector_), type))
            number = AppendNewStation(*editedSector_, position, type);
        break;
    }
    case SectorObjectKind::Ship:
        number = AppendNewShip(*editedSector_, position);
        break;
    }
    if (number == 0)
        return;

    ObjectDialog* dialog = DialogOf(std::uint16_t(kindCode));
    StopDragging();
    exchange_->DialogSector = *editedSector_;
    exchange_->DialogObjectNumber = 0;
    if (dialog)
        dialog->Open(*exchange_);
    if (exchange_->DialogObjectNumber == 0) {
        DropNewestObject(*editedSector_, kind);
        return;
    }
    *editedSector_ = exchange_->DialogSector;
    MarkSectorModified();

    RebuildViewList(*view_, *editedSector_);
    SortViewList(*view_);
    view_->SelectedItem = FindViewItem(*view_, std::uint16_t(kindCode), exchange_->DialogObjectNumber);
    RedrawSector();
    RefreshHover();
    const QString names[] = {tr("создание солнца"), tr("создание планеты"), tr("создание астероида"),
                             tr("создание станции"), tr("создание корабля")};
    CommitEdit(names[kindCode - SunKind]);
}

bool TFormSector::DeleteObject(std::uint16_t position) {
    if (!view_->List.Contains(position))
        return false;
    const ViewItem item = view_->List.at(position);
    if (item.Kind == GateKind ||
        !DeleteSectorObject(*editedSector_, SectorObjectKind(item.Kind), item.Number))
        return false;
    MarkSectorModified();
    return true;
}

void TFormSector::EditDelete() {
    if (SelectionCount(*view_) > 1) {
        DeleteSelectedGroup();
        return;
    }
    if (!DeleteObject(view_->SelectedItem))
        return;
    view_->SelectedItem = 0;
    RebuildViewList(*view_, *editedSector_);
    SortViewList(*view_);
    RedrawSector();
    RefreshHover();
    CommitEdit(tr("удаление объекта"));
}

void TFormSector::DeleteSelectedGroup() {
    const std::vector<ObjectRef> objects = SelectedObjects(*view_);
    if (objects.empty())
        return;
    StopDragging();
    if (objects.size() > 1 &&
        !app_.Msg().AskYesNo(this, tr("Удалить выбранные объекты (%1)?").arg(objects.size())))
        return;
    DeleteSectorObjects(*editedSector_, objects);
    MarkSectorModified();
    SelectOnly(*view_, 0);
    RebuildViewList(*view_, *editedSector_);
    SortViewList(*view_);
    RedrawSector();
    RefreshHover();
    CommitEdit(objects.size() > 1 ? tr("удаление объектов") : tr("удаление объекта"));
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
    const WorldPosition centre = ClipboardCentre(*objectClipboard_);
    WorldShift shift;
    shift.X = std::int64_t(view_->MouseWorldH) - centre.X;
    (view_->ShowXY ? shift.Y : shift.Z) =
        std::int64_t(view_->MouseWorldV) - (view_->ShowXY ? centre.Y : centre.Z);
    PasteObjectGroup(*objectClipboard_, shift, tr("вставка объектов"));
}

void TFormSector::EditDuplicate() {
    const std::vector<ObjectRef> objects = SelectedObjects(*view_);
    if (objects.empty())
        return;
    auto copy = std::make_unique<ObjectClipboard>();
    CopyObjects(*editedSector_, objects, *copy);
    // Ten pixels to the right and ten down on the screen.
    constexpr int Offset = 10;
    WorldShift shift;
    shift.X = std::int64_t(Offset) * view_->Scale;
    (view_->ShowXY ? shift.Y : shift.Z) = -std::int64_t(Offset) * view_->Scale;
    PasteObjectGroup(*copy, shift, tr("дублирование объектов"));
}

void TFormSector::PasteObjectGroup(const ObjectClipboard& clipboard, WorldShift shift,
                                   const QString& stepName) {
    if (clipboard.Empty())
        return;
    StopDragging();
    const PasteResult result = PasteObjects(*editedSector_, clipboard, shift);
    if (result.FullTable != ObjectTable::None) {
        app_.Msg().Error(this, FullTableText(result.FullTable));
        return;
    }
    MarkSectorModified();
    RebuildViewList(*view_, *editedSector_);
    SortViewList(*view_);
    std::vector<ItemRef> pasted;
    for (const ObjectRef& ref : result.Placed)
        pasted.push_back({std::uint16_t(ref.Kind), ref.Number});
    RestoreSelection(*view_, pasted, pasted.empty() ? ItemRef{} : pasted.back());
    RedrawSector();
    RefreshHover();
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

void TFormSector::EditDeleteAll() {
    DeleteAllObjects(*editedSector_);
    MarkSectorModified();
    RebuildViewList(*view_, *editedSector_);
    SortViewList(*view_);
    view_->HoverItem = 0;
    view_->SelectedItem = 0;
    RedrawSector();
    Image1->setCursor(Qt::CrossCursor);
    SetPanel(4, {});
    SetPanel(6, {});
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
    view_->HoverItem = 0;
    view_->SelectedItem = 0;
    dragging_ = false;
    dragMoved_ = false;
    skipNextMouseDown_ = false;
    banding_ = false;
    view_->Frame.Shown = false;
    sectorModified_ = false;
    NoChangeItem->setEnabled(false);
    ShowCaption(FromGameText(SectorCaptionWithName(*editedSector_, savedNameText_)));
    RebuildViewList(*view_, *editedSector_);
    SortViewList(*view_);
    RedrawSector();
    SetPanel(4, {});
    SetPanel(6, {});
    CommitEdit(tr("отмена всех изменений"));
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

void TFormSector::FileProperty() {
    StopDragging();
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
            if (changed)
                MarkSectorModified();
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
    const int cell = CellIndex(editedSector_->X, editedSector_->Y);
    const TextDescriptions& texts = app_.Texts();
    state->Texts = {texts.CellGateText(cell), texts.CellName(cell), texts.CellDescription(cell)};
    state->StartSectorX = editStartSectorX_;
    state->StartSectorY = editStartSectorY_;
    if (view_->List.Contains(view_->SelectedItem)) {
        const ViewItem& item = view_->List.at(view_->SelectedItem);
        state->SelectedKind = item.Kind;
        state->SelectedNumber = item.Number;
    }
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
    const bool canUndo = keyMoveState_ || history_->CanUndo();
    const bool canRedo = !keyMoveState_ && history_->CanRedo();
    const QString undoName = keyMoveState_ ? keyMoveName_
                             : canUndo     ? QString::fromStdString(history_->UndoName())
                                           : QString();
    UndoItem->setEnabled(canUndo);
    UndoItem->setText(canUndo ? tr("Отменить: %1").arg(undoName) : tr("Отменить"));
    RedoItem->setEnabled(canRedo);
    RedoItem->setText(canRedo ? tr("Повторить: %1").arg(QString::fromStdString(history_->RedoName()))
                              : tr("Повторить"));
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
    // The object selected now stays selected when the restored sector still has it; otherwise the
    // selection of the restored state is taken.
    const std::unique_ptr<SectorEditState> now = CaptureEditState();
    const std::vector<ItemRef> selectedNow = SelectionRefs(*view_);
    *editedSector_ = state.Sector;
    const int cell = CellIndex(editedSector_->X, editedSector_->Y);
    TextDescriptions& texts = app_.Texts();
    texts.SetCellGateText(cell, state.Texts.GateText);
    texts.SetCellName(cell, state.Texts.Name);
    texts.SetCellDescription(cell, state.Texts.Description);
    editStartSectorX_ = state.StartSectorX;
    editStartSectorY_ = state.StartSectorY;
    dragging_ = false;
    dragMoved_ = false;
    skipNextMouseDown_ = false;
    banding_ = false;
    view_->Frame.Shown = false;
    // Back at the state of the opening, closing reports no change.
    sectorModified_ = !(state == *openedState_);
    NoChangeItem->setEnabled(sectorModified_);
    ShowCaption(FromGameText(SectorCaption(*editedSector_, texts)));
    RebuildViewList(*view_, *editedSector_);
    SortViewList(*view_);
    view_->SelectedItem =
        now->SelectedKind == 0 ? 0 : FindViewItem(*view_, now->SelectedKind, now->SelectedNumber);
    if (view_->SelectedItem != 0)
        RestoreSelection(*view_, selectedNow, {now->SelectedKind, now->SelectedNumber});
    if (view_->SelectedItem == 0 && state.SelectedKind != 0)
        view_->SelectedItem = FindViewItem(*view_, state.SelectedKind, state.SelectedNumber);
    view_->HoverItem = 0;
    RedrawSector();
    UpdateHover();
    ShowHoverOrSelection();
}

} // namespace orrelis
