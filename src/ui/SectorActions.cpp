#include "ui/SectorActions.h"

#include "ui/KeyMenu.h"
#include "ui/KeyTable.h"
#include "ui/SectorEditor.h"
#include "ui/SectorToolIcons.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace orrelis {

namespace {

constexpr int ToolBarHeight = 35;

QAction* MakeAction(TFormSector& form, const char* name, const QString& text, const QString& hint,
                    void (TFormSector::*handler)()) {
    auto* action = new QAction(text, &form);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(CommandKeys(KeyWindow::SectorEditor, action->objectName()));
    if (!hint.isEmpty()) {
        action->setToolTip(hint);
        action->setStatusTip(hint);
    }
    QObject::connect(action, &QAction::triggered, &form, [&form, handler] { (form.*handler)(); });
    return action;
}

} // namespace

void SectorActionSet::CreateActions(TFormSector& form) {
    PropertyItem =
        MakeAction(form, "PropertyItem", TFormSector::tr("Свойства"), {}, &TFormSector::FileProperty);
    CloseItem = MakeAction(form, "CloseItem", TFormSector::tr("Закрыть"), {}, &TFormSector::FileClose);

    CreateSunItem =
        MakeAction(form, "CreateSunItem", TFormSector::tr("Солнце"), {}, &TFormSector::EditCreateSun);
    CreatePlanetItem =
        MakeAction(form, "CreatePlanetItem", TFormSector::tr("Планету"), {}, &TFormSector::EditCreatePlanet);
    CreateAsteroidItem = MakeAction(form, "CreateAsteroidItem", TFormSector::tr("Астероид"), {},
                                    &TFormSector::EditCreateAsteroid);
    CreateStationItem = MakeAction(form, "CreateStationItem", TFormSector::tr("Станцию"), {},
                                   &TFormSector::EditCreateStation);
    CreateShipItem =
        MakeAction(form, "CreateShipItem", TFormSector::tr("Корабль"), {}, &TFormSector::EditCreateShip);
    DeleteItem =
        MakeAction(form, "DeleteItem", TFormSector::tr("Удалить объект"), {}, &TFormSector::EditDelete);
    DeleteAllItem =
        MakeAction(form, "DeleteAllItem", TFormSector::tr("Удалить все"), {}, &TFormSector::EditDeleteAll);
    NoChangeItem = MakeAction(form, "NoChangeItem", TFormSector::tr("Отменить все изменения"), {},
                              &TFormSector::EditNoChange);
    NoChangeItem->setEnabled(false);
    CopyItem = MakeAction(form, "CopyItem", TFormSector::tr("Копировать"), {}, &TFormSector::EditCopy);
    PasteItem =
        MakeAction(form, "PasteItem", TFormSector::tr("Вставить объекты"), {}, &TFormSector::EditPaste);
    DuplicateItem =
        MakeAction(form, "DuplicateItem", TFormSector::tr("Дублировать"), {}, &TFormSector::EditDuplicate);
    UndoItem = MakeAction(form, "UndoItem", TFormSector::tr("Отменить"), {}, &TFormSector::EditUndo);
    RedoItem = MakeAction(form, "RedoItem", TFormSector::tr("Повторить"), {}, &TFormSector::EditRedo);
    form.addAction(UndoItem);
    form.addAction(RedoItem);
    UndoItem->setEnabled(false);
    RedoItem->setEnabled(false);
    NextStationKey = MakeAction(form, "NextStationKey", {}, {}, &TFormSector::EditNextStation);
    form.addAction(NextStationKey);

    XYZItem = MakeAction(form, "XYZItem", TFormSector::tr("Повернуть карту"),
                         TFormSector::tr("Изменить отображаемую плоскость"), &TFormSector::ChangeAxis);
    CenterItem =
        MakeAction(form, "CenterItem", TFormSector::tr("Отцентрировать"), {}, &TFormSector::SectorCenter);
    ScaleUpItem = MakeAction(form, "ScaleUpItem", TFormSector::tr("Увеличить"), {}, &TFormSector::ScalePlus);
    ScaleDownItem =
        MakeAction(form, "ScaleDownItem", TFormSector::tr("Уменьшить"), {}, &TFormSector::ScaleMinus);
    ShowAllItem = MakeAction(form, "ShowAllItem", TFormSector::tr("Показать всё"),
                             TFormSector::tr("Показать все объекты сектора (Home)"), &TFormSector::ShowAll);
    ShowAllOnOpenItem = MakeAction(form, "ShowAllOnOpenItem", TFormSector::tr("Показывать весь сектор при открытии"),
                                   {}, &TFormSector::ShowAllOnOpenChange);
    ShowAllOnOpenItem->setCheckable(true);
    ObjectListItem = MakeAction(form, "ObjectListItem", TFormSector::tr("Список объектов"),
                                TFormSector::tr("Список всех объектов сектора рядом с картой"),
                                &TFormSector::ViewObjectList);
    ObjectListItem->setCheckable(true);

    CreateSunPopup = MakeAction(form, "CreateSunPopup", TFormSector::tr("Добавить солнце"), {},
                                &TFormSector::PopupCreateSun);
    CreatePlanetPopup = MakeAction(form, "CreatePlanetPopup", TFormSector::tr("Добавить планету"), {},
                                   &TFormSector::PopupCreatePlanet);
    CreateAsteroidPopup = MakeAction(form, "CreateAsteroidPopup", TFormSector::tr("Добавить астероид"), {},
                                     &TFormSector::PopupCreateAsteroid);
    CreateStationPopup = MakeAction(form, "CreateStationPopup", TFormSector::tr("Добавить станцию"), {},
                                    &TFormSector::PopupCreateStation);
    CreateShipPopup = MakeAction(form, "CreateShipPopup", TFormSector::tr("Добавить корабль"), {},
                                 &TFormSector::PopupCreateShip);
    DeletePopup = MakeAction(form, "DeletePopup", TFormSector::tr("Удалить"), {}, &TFormSector::PopupDelete);
    PropertyPopup = MakeAction(form, "PropertyPopup", TFormSector::tr("Свойства объекта"), {},
                               &TFormSector::PopupProperty);
    DeleteSelectedPopup = MakeAction(form, "DeleteSelectedPopup", TFormSector::tr("Удалить выбранные"), {},
                                     &TFormSector::PopupDeleteSelected);
    CopyPopup = MakeAction(form, "CopyPopup", TFormSector::tr("Копировать"), {}, &TFormSector::EditCopy);
    PastePopup =
        MakeAction(form, "PastePopup", TFormSector::tr("Вставить объекты"), {}, &TFormSector::PopupPaste);

    CreateSunButton = MakeAction(form, "CreateSunButton", TFormSector::tr("Солнце"),
                                 TFormSector::tr("Добавить солнце"), &TFormSector::EditCreateSun);
    CreatePlanetButton = MakeAction(form, "CreatePlanetButton", TFormSector::tr("Планета"),
                                    TFormSector::tr("Добавить планету"), &TFormSector::EditCreatePlanet);
    CreateAsteroidButton = MakeAction(form, "CreateAsteroidButton", TFormSector::tr("Астероид"),
                                      TFormSector::tr("Добавить астероид"), &TFormSector::EditCreateAsteroid);
    CreateStationButton = MakeAction(form, "CreateStationButton", TFormSector::tr("Станция"),
                                     TFormSector::tr("Добавить станцию"), &TFormSector::EditCreateStation);
    CreateShipButton = MakeAction(form, "CreateShipButton", TFormSector::tr("Корабль"),
                                  TFormSector::tr("Добавить корабль"), &TFormSector::EditCreateShip);
    DelButton = MakeAction(form, "DelButton", TFormSector::tr("Удалить"),
                           TFormSector::tr("Удалить объект (Del)"), &TFormSector::EditDelete);
    XYZButton = MakeAction(form, "XYZButton", TFormSector::tr("Повернуть"),
                           TFormSector::tr("Повернуть карту (Ins)"), &TFormSector::ChangeAxis);
    CenterButton = MakeAction(form, "CenterButton", TFormSector::tr("Центр"),
                              TFormSector::tr("Отцентрировать карту"), &TFormSector::SectorCenter);
    ScalePlusButton = MakeAction(form, "ScalePlusButton", TFormSector::tr("Увеличить"),
                                 TFormSector::tr("Увеличить масштаб (Page Up)"), &TFormSector::ScalePlus);
    ScaleMinusButton = MakeAction(form, "ScaleMinusButton", TFormSector::tr("Уменьшить"),
                                  TFormSector::tr("Уменьшить масштаб (Page Down)"), &TFormSector::ScaleMinus);

    SetIcons();
    CreateMenus(form);
    CreateToolBar(form);
}

void SectorActionSet::CreateMenus(TFormSector& form) {
    MainMenu = new QMenuBar(&form);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    QMenu* file = AddKeyMenu(*MainMenu, TFormSector::tr("&Сектор"));
    file->setObjectName(QStringLiteral("FileMenu"));
    file->addAction(PropertyItem);
    file->addSeparator();
    file->addAction(CloseItem);

    KeyMenu* edit = AddKeyMenu(*MainMenu, TFormSector::tr("&Правка"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    edit->addAction(UndoItem);
    edit->addAction(RedoItem);
    edit->addSeparator();
    QMenu* create = edit->AddKeyMenu(TFormSector::tr("Добавить объект..."));
    create->setObjectName(QStringLiteral("CreateItem"));
    create->menuAction()->setToolTip(TFormSector::tr("Добавить новый объект"));
    create->menuAction()->setStatusTip(create->menuAction()->toolTip());
    edit->setToolTipsVisible(true);
    create->setToolTipsVisible(true); // a full table's reason on its disabled command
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

    QMenu* viewMenu = AddKeyMenu(*MainMenu, TFormSector::tr("&Вид"));
    viewMenu->setObjectName(QStringLiteral("ViewMenu"));
    viewMenu->setToolTipsVisible(true);
    viewMenu->addAction(XYZItem);
    viewMenu->addAction(CenterItem);
    viewMenu->addSeparator();
    viewMenu->addAction(ScaleUpItem);
    viewMenu->addAction(ScaleDownItem);
    viewMenu->addSeparator();
    viewMenu->addAction(ShowAllItem);
    viewMenu->addAction(ShowAllOnOpenItem);
    viewMenu->addSeparator();
    viewMenu->addAction(ObjectListItem);

    PopupMenu1 = new KeyMenu(&form);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->setToolTipsVisible(true);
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

void SectorActionSet::CreateToolBar(TFormSector& form) {
    ToolBar1 = new QToolBar(&form);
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

void SectorActionSet::SetIcons() {
    CreateSunButton->setIcon(SectorObjectIcon(SunKind));
    CreatePlanetButton->setIcon(SectorObjectIcon(PlanetKind));
    CreateAsteroidButton->setIcon(SectorObjectIcon(AsteroidKind));
    CreateStationButton->setIcon(SectorObjectIcon(StationKind));
    CreateShipButton->setIcon(SectorObjectIcon(ShipKind));
    DelButton->setIcon(SectorDeleteIcon());
    CenterButton->setIcon(SectorCentreIcon());
    ScalePlusButton->setIcon(SectorScaleIcon(true));
    ScaleMinusButton->setIcon(SectorScaleIcon(false));
    CreateSunItem->setIcon(CreateSunButton->icon());
    CreatePlanetItem->setIcon(CreatePlanetButton->icon());
    CreateAsteroidItem->setIcon(CreateAsteroidButton->icon());
    CreateStationItem->setIcon(CreateStationButton->icon());
    CreateShipItem->setIcon(CreateShipButton->icon());
    DeleteItem->setIcon(DelButton->icon());
    CenterItem->setIcon(CenterButton->icon());
    ScaleUpItem->setIcon(ScalePlusButton->icon());
    ScaleDownItem->setIcon(ScaleMinusButton->icon());
    ShowPlane(true);
}

void SectorActionSet::ShowScaleLimits(bool canScalePlus, bool canScaleMinus) {
    ScalePlusButton->setEnabled(canScalePlus);
    ScaleMinusButton->setEnabled(canScaleMinus);
    ScaleUpItem->setEnabled(canScalePlus);
    ScaleDownItem->setEnabled(canScaleMinus);
}

void SectorActionSet::ShowPlane(bool showXY) {
    // Image 0 says the X-Y plane is shown, image 1 the X-Z plane.
    XYZButton->setIcon(SectorPlaneIcon(showXY));
    XYZItem->setIcon(XYZButton->icon());
}

void SectorActionSet::ShowUndoSteps(const QString& undoName, const QString& redoName) {
    UndoItem->setEnabled(!undoName.isEmpty());
    UndoItem->setText(undoName.isEmpty() ? TFormSector::tr("Отменить")
                                         : TFormSector::tr("Отменить: %1").arg(undoName));
    RedoItem->setEnabled(!redoName.isEmpty());
    RedoItem->setText(redoName.isEmpty() ? TFormSector::tr("Повторить")
                                         : TFormSector::tr("Повторить: %1").arg(redoName));
}

} // namespace orrelis
