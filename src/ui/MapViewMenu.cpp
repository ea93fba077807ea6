#include "ui/MapViewMenu.h"

#include "ui/EconomyReport.h"
#include "ui/EditorApp.h"
#include "ui/Messages.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>

namespace orrelis {

namespace {

QString Swatch(Rgb c) {
    return QStringLiteral("<span style=\"color: rgb(%1, %2, %3);\">&#9632;</span>").arg(c.R).arg(c.G).arg(c.B);
}

} // namespace

TMapViews::TMapViews(EditorApp& app, QMainWindow& window) : QObject(&window), app_(app), window_(window) {
    ViewMenu = new QMenu(tr("&Вид"), &window);
    ViewMenu->setObjectName(QStringLiteral("ViewMenu"));
    group_ = new QActionGroup(this);
    auto make = [&](QAction*& action, const char* name, const QString& text) {
        action = ViewMenu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        group_->addAction(action);
    };
    make(ViewRacesItem, "ViewRacesItem", tr("Расы"));
    make(ViewHopsItem, "ViewHopsItem", tr("Переходы от стартового сектора"));
    make(ViewWareItem, "ViewWareItem", tr("Товар..."));
    ViewRacesItem->setChecked(true);
    ViewMenu->addSeparator();
    ViewEconomyItem = ViewMenu->addAction(tr("Экономика..."));
    ViewEconomyItem->setObjectName(QStringLiteral("ViewEconomyItem"));

    // In a box of its own, so that the status bar's own panels stay its only labels.
    auto* legendBox = new QWidget(&window);
    legendBox->setObjectName(QStringLiteral("LegendBox"));
    auto* legendLayout = new QHBoxLayout(legendBox);
    legendLayout->setContentsMargins(0, 0, 0, 0);
    LegendLabel = new QLabel(legendBox);
    LegendLabel->setObjectName(QStringLiteral("LegendLabel"));
    LegendLabel->setTextFormat(Qt::RichText);
    legendLayout->addWidget(LegendLabel);
    LegendLabel->hide();
    window.statusBar()->addPermanentWidget(legendBox);

    EconomyForm.MakeWith([this, &window] {
        auto* economy = new TFormEconomy(app_, &window);
        connect(economy, &TFormEconomy::wareChosen, this, &TMapViews::ShowWare);
        connect(economy, &TFormEconomy::stationChosen, this, &TMapViews::stationChosen);
        return economy;
    });

    connect(ViewRacesItem, &QAction::triggered, this, [this] { ShowView(MapViewKind::Races); });
    connect(ViewHopsItem, &QAction::triggered, this, [this] { ShowView(MapViewKind::Hops); });
    connect(ViewWareItem, &QAction::triggered, this, &TMapViews::ViewWare);
    connect(ViewEconomyItem, &QAction::triggered, this, [this] { EconomyForm->ShowReport(); });
    auto follow = [this] {
        Recompute();
        ShowLegend();
    };
    connect(&app_, &EditorApp::universeChanged, this, follow);
    connect(&app_, &EditorApp::universeReplaced, this, [this, follow] {
        routeEnds_.reset();
        routePickFrom_.reset();
        picture_.Route.clear();
        picture_.Marked.clear();
        follow();
    });
    Recompute();
}

void TMapViews::Recompute() {
    const Universe& world = app_.World();
    graph_ = BuildGateGraph(world);
    const std::optional<GridCell> start = StartSectorCell(graph_, world.Settings);
    hops_ = start ? HopsFrom(graph_, *start) : HopsFromAny(graph_, {});
    // The trade is analysed when a ware's view first needs it, not at every change.
    economy_.reset();
    picture_.Graph = &graph_;
    picture_.Hops = &hops_;
    picture_.Ware = ware_ ? FindWare(Trade(), ware_->first, ware_->second) : nullptr;
    // A route follows the gates as they now stand; it goes when either end lost its sector.
    if (routeEnds_) {
        if (graph_.HoldsSector(routeEnds_->first) && graph_.HoldsSector(routeEnds_->second))
            picture_.Route = FindRoute(graph_, routeEnds_->first, routeEnds_->second);
        else
            ClearRoute();
    }
}

const Economy& TMapViews::Trade() {
    if (!economy_)
        economy_ = AnalyseEconomy(app_.World(), graph_);
    return *economy_;
}

void TMapViews::Paint(Canvas& canvas, GridCell selected) const {
    PaintMapView(canvas, app_.World(), selected, picture_);
}

bool TMapViews::Plain() const {
    return picture_.View == MapViewKind::Races && picture_.Route.empty() && picture_.Marked.empty() &&
           !picture_.Cut;
}

void TMapViews::ShowCut(std::optional<GridCell> cell) {
    if (cell == picture_.Cut)
        return;
    picture_.Cut = cell;
    emit repaintNeeded();
}

void TMapViews::ShowView(MapViewKind view) {
    picture_.View = view;
    (view == MapViewKind::Races ? ViewRacesItem : view == MapViewKind::Hops ? ViewHopsItem : ViewWareItem)
        ->setChecked(true);
    ShowLegend();
    emit repaintNeeded();
}

void TMapViews::ViewWare() {
    // The ware is chosen in the economy window; until one is, the view shows no trade.
    EconomyForm->ShowReport();
    if (ware_)
        EconomyForm->SelectWare(ware_->first, ware_->second);
    ShowView(MapViewKind::Ware);
}

void TMapViews::ShowWare(std::uint8_t wareClass, std::uint8_t wareIndex) {
    ware_ = std::pair(wareClass, wareIndex);
    picture_.Ware = FindWare(Trade(), wareClass, wareIndex);
    ShowView(MapViewKind::Ware);
}

QString TMapViews::LegendText() const {
    QStringList parts;
    for (const LegendEntry& e : MapLegend(picture_)) {
        QString text;
        switch (e.What) {
        case LegendEntry::Kind::Hops:
            text = QString::number(e.Hops);
            break;
        case LegendEntry::Kind::HopsOrMore:
            text = QStringLiteral("%1+").arg(e.Hops);
            break;
        case LegendEntry::Kind::Unreachable:
            text = tr("нет маршрута");
            break;
        case LegendEntry::Kind::Role:
            text = e.Role == WareRole::Producer   ? tr("производят")
                   : e.Role == WareRole::Consumer ? tr("потребляют")
                                                  : tr("оба");
            break;
        }
        parts << Swatch(e.Colour) + QStringLiteral("&nbsp;") + text.toHtmlEscaped();
    }
    if (picture_.View == MapViewKind::Ware)
        parts.prepend((ware_ ? WareText(ware_->first, ware_->second, &app_.Texts()) : tr("товар не выбран"))
                          .toHtmlEscaped() +
                      QStringLiteral(":"));
    return parts.join(QStringLiteral(" "));
}

void TMapViews::ShowLegend() {
    const QString text = LegendText();
    LegendLabel->setText(text);
    LegendLabel->setVisible(!text.isEmpty());
}

void TMapViews::ShowStatus(const QString& text) {
    window_.statusBar()->showMessage(text);
}

void TMapViews::ShowRoute(GridCell from, GridCell to) {
    routePickFrom_.reset();
    routeEnds_ = std::pair(from, to);
    picture_.Route = FindRoute(graph_, from, to);
    if (picture_.Route.empty())
        ShowStatus(tr("Маршрута нет"));
    else
        ShowStatus(tr("Маршрут: %1 переходов").arg(picture_.Route.size() - 1));
    emit repaintNeeded();
}

void TMapViews::BeginRoutePick(GridCell from) {
    routePickFrom_ = from;
    ShowStatus(tr("Выберите сектор, к которому проложить маршрут"));
}

void TMapViews::GateToggled(GridCell cell, GateSide side, const std::vector<GridCell>& cut) {
    const SectorRecord* sector = SectorAt(app_.World(), cell.X, cell.Y);
    const bool open = sector && (side == GateSide::Up      ? sector->GateUp
                                 : side == GateSide::Right ? sector->GateRight
                                 : side == GateSide::Down  ? sector->GateDown
                                                           : sector->GateLeft);
    if (open || cut.empty())
        return;
    picture_.Marked = cut;
    ShowStatus(tr("Закрытие ворот отрезает от стартового сектора секторов: %1").arg(cut.size()));
    emit repaintNeeded();
}

void TMapViews::EndMarks() {
    if (picture_.Marked.empty())
        return;
    picture_.Marked.clear();
    window_.statusBar()->clearMessage();
    emit repaintNeeded();
}

void TMapViews::ClearRoute() {
    const bool shown = routeEnds_ || routePickFrom_;
    routeEnds_.reset();
    routePickFrom_.reset();
    if (!shown)
        return;
    picture_.Route.clear();
    window_.statusBar()->clearMessage();
    emit repaintNeeded();
}

} // namespace orrelis
