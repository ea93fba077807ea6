#pragma once

#include "core/Economy.h"
#include "core/GateGraph.h"
#include "ui/WindowOnFirstUse.h"
#include "view/MapViews.h"

#include <QObject>

#include <optional>
#include <vector>

class QAction;
class QActionGroup;
class QLabel;
class QMainWindow;
class QMenu;

namespace orrelis {

class EditorApp;
class TFormEconomy;

// The "Вид" menu of the main window and what the map shows besides the sectors: one of the three map
// views ("Расы", today's picture and the default; "Переходы от стартового сектора"; "Товар…"), a legend
// for the other two, a route between two sectors and the sectors that closing a gate cut off, with
// their status texts; and the economy window. It follows every change of the galaxy; the window
// repaints when asked.
class TMapViews : public QObject {
    Q_OBJECT
public:
    TMapViews(EditorApp& app, QMainWindow& window);

    // Paints the map as the chosen view shows it, with what is drawn over it.
    void Paint(Canvas& canvas, GridCell selected) const;
    // The races' view with nothing over it: the window may paint single cells as before.
    bool Plain() const;

    MapViewKind View() const { return picture_.View; }
    void ShowView(MapViewKind view);
    // The "Товар" view of a ware.
    void ShowWare(std::uint8_t wareClass, std::uint8_t wareIndex);

    // Draws a shortest route and says how many gate passes it takes, or that there is none.
    void ShowRoute(GridCell from, GridCell to);
    // After a gate of `cell` was toggled: when the toggle closed it and `cut` (what closing it cuts
    // off, CutOffByClosing before the toggle) is not empty, says so and marks them until the next
    // action.
    void GateToggled(GridCell cell, GateSide side, const std::vector<GridCell>& cut);
    // "Маршрут до…": the next click on a sector ends a route from `from`.
    void BeginRoutePick(GridCell from);
    std::optional<GridCell> RoutePickFrom() const { return routePickFrom_; }
    // The sector that Cut took, framed until Paste moves it or the clipboard takes another; none for none.
    void ShowCut(std::optional<GridCell> cell);
    std::optional<GridCell> Cut() const { return picture_.Cut; }
    // The next action of the user takes the cut-off marks away; Esc or a plain click also the route.
    void EndMarks();
    void ClearRoute();

    const std::vector<GridCell>& Route() const { return picture_.Route; }
    const std::vector<GridCell>& Marked() const { return picture_.Marked; }
    QString LegendText() const;

    QMenu* ViewMenu = nullptr;
    QAction* ViewRacesItem = nullptr;
    QAction* ViewHopsItem = nullptr;
    QAction* ViewWareItem = nullptr;
    QAction* ViewEconomyItem = nullptr;
    QLabel* LegendLabel = nullptr;
    WindowOnFirstUse<TFormEconomy> EconomyForm; // made when first asked for

signals:
    void repaintNeeded();
    // The economy window asks to open a sector with one of its stations selected.
    void stationChosen(int column, int row, int station);

private:
    void Recompute();
    // The economy of the galaxy as it now stands, analysed on first use after a change.
    const Economy& Trade();
    void ShowLegend();
    void ShowStatus(const QString& text);
    void ViewWare();

    EditorApp& app_;
    QMainWindow& window_;
    QActionGroup* group_ = nullptr;
    GateGraph graph_;
    HopTable hops_{};
    std::optional<Economy> economy_;
    std::optional<std::pair<std::uint8_t, std::uint8_t>> ware_;
    std::optional<std::pair<GridCell, GridCell>> routeEnds_;
    std::optional<GridCell> routePickFrom_;
    MapPicture picture_;
};

} // namespace orrelis
