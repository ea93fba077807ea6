// The main window's "Вид" menu, routes on the map, the gate warning and the way from the economy window
// to a station: what the window adds around TMapViews.

#include "ui/EconomyReport.h"
#include "ui/EditorApp.h"
#include "ui/Forms.h"
#include "ui/GalaxyMapWidget.h"
#include "ui/Main.h"
#include "ui/MapViewMenu.h"
#include "ui/SectorEditor.h"

#include <QAction>
#include <QMenu>

namespace orrelis {

void TMainForm::CreateViewCommands() {
    views_ = new TMapViews(app_, *this);
    connect(views_, &TMapViews::repaintNeeded, this, [this] {
        if (!Image1->isHidden()) // shown once a file is open
            FullRepaint();
    });
    connect(views_, &TMapViews::stationChosen, this, &TMainForm::OpenStation);
    RouteToItem = new QAction(tr("Маршрут до..."), this);
    RouteToItem->setObjectName(QStringLiteral("RouteToItem"));
    RouteToItem->setToolTip(tr("Проложить маршрут до сектора, который вы выберете щелчком (Shift + щелчок)"));
    connect(RouteToItem, &QAction::triggered, this, &TMainForm::PopupRouteTo);
    // The views need a galaxy to look at, as the map check does.
    auto enable = [this] {
        const bool loaded = FileSaveAsItem->isEnabled();
        for (QAction* a : views_->ViewMenu->actions())
            a->setEnabled(loaded);
        if (!loaded && views_->EconomyForm.Made())
            views_->EconomyForm->close();
    };
    connect(&app_, &EditorApp::universeReplaced, this, enable);
    for (QAction* a : views_->ViewMenu->actions())
        a->setEnabled(false);
}

void TMainForm::PopupRouteTo() {
    if (currentSector_->Number != 0)
        views_->BeginRoutePick(selectedCell_);
}

bool TMainForm::RouteClick(const CellPoint& point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    views_->EndMarks();
    if (button != Qt::LeftButton)
        return false;
    const GridCell target{point.Column, point.Row};
    const bool onSector = point.Found && SectorAt(app_.World(), target.X, target.Y) != nullptr;
    if (const std::optional<GridCell> from = views_->RoutePickFrom(); from && onSector) {
        views_->ShowRoute(*from, target);
        return true;
    }
    if ((modifiers & Qt::ShiftModifier) && onSector && currentSector_->Number != 0 && target != selectedCell_) {
        views_->ShowRoute(selectedCell_, target);
        return true;
    }
    views_->ClearRoute();
    return false;
}

void TMainForm::OpenStation(int column, int row, int station) {
    SelectCell(column, row);
    activateWindow();
    Image1->setFocus();
    if (currentSector_->Number == 0 || !forms_ || !forms_->FormSector)
        return;
    forms_->FormSector->SelectOnOpen(ObjectKind::Station, std::uint16_t(station));
    EditSector();
}

} // namespace orrelis
