#include "ui/FindSector.h"

#include "core/TextDescriptions.h"
#include "ui/EditorApp.h"
#include "ui/GameText.h"
#include "ui/ObjectWords.h"
#include "view/SectorObjectRows.h"
#include "view/SectorView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace orrelis {

namespace {

// The kinds of the filter, after "everything", in SearchKind's order.
const char* const KindFilterNames[SearchKindCount] = {
    QT_TRANSLATE_NOOP("orrelis::TFormFind", "Секторы"),  QT_TRANSLATE_NOOP("orrelis::TFormFind", "Станции"),
    QT_TRANSLATE_NOOP("orrelis::TFormFind", "Корабли"),  QT_TRANSLATE_NOOP("orrelis::TFormFind", "Планеты"),
    QT_TRANSLATE_NOOP("orrelis::TFormFind", "Солнца"),   QT_TRANSLATE_NOOP("orrelis::TFormFind", "Астероиды"),
    QT_TRANSLATE_NOOP("orrelis::TFormFind", "Товары")};

// The sector view's kind of a hit's object (WareRowKind for a ware); 0 for a sector.
std::uint16_t ViewKindOf(SearchKind kind) {
    switch (kind) {
    case SearchKind::Ware:
        return WareRowKind;
    case SearchKind::Station:
        return StationKind;
    case SearchKind::Ship:
        return ShipKind;
    case SearchKind::Planet:
        return PlanetKind;
    case SearchKind::Sun:
        return SunKind;
    case SearchKind::Asteroid:
        return AsteroidKind;
    default:
        return 0;
    }
}

ObjectKind ObjectKindOf(SearchKind kind) {
    switch (kind) {
    case SearchKind::Station:
        return ObjectKind::Station;
    case SearchKind::Ship:
        return ObjectKind::Ship;
    case SearchKind::Planet:
        return ObjectKind::Planet;
    case SearchKind::Sun:
        return ObjectKind::Sun;
    case SearchKind::Asteroid:
        return ObjectKind::Asteroid;
    default:
        return ObjectKind::Ware;
    }
}

} // namespace

TFormFind::TFormFind(EditorApp& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName(QStringLiteral("FormFind"));
    setWindowTitle(tr("Найти"));
    setModal(false);
    resize(640, 400);

    auto* layout = new QVBoxLayout(this);
    auto* query = new QHBoxLayout;
    auto* label = new QLabel(tr("Искать:"), this);
    label->setObjectName(QStringLiteral("FindLabel"));
    FindEdit = new QLineEdit(this);
    FindEdit->setObjectName(QStringLiteral("FindEdit"));
    FindEdit->setClearButtonEnabled(true);
    FindEdit->setToolTip(tr("Часть названия сектора, станции, корабля, товара, либо клетка X,Y"));
    label->setBuddy(FindEdit);
    KindBox = new QComboBox(this);
    KindBox->setObjectName(QStringLiteral("KindBox"));
    KindBox->addItem(tr("Всё"));
    for (const char* name : KindFilterNames)
        KindBox->addItem(tr(name));
    query->addWidget(label);
    query->addWidget(FindEdit, 1);
    query->addWidget(KindBox);
    layout->addLayout(query);

    ResultList = new QTreeWidget(this);
    ResultList->setObjectName(QStringLiteral("ResultList"));
    ResultList->setColumnCount(ColumnCount);
    ResultList->setHeaderLabels({tr("Что"), tr("Сектор"), tr("Клетка"), tr("Станция и список")});
    ResultList->setRootIsDecorated(false);
    ResultList->setUniformRowHeights(true);
    ResultList->setAllColumnsShowFocus(true);
    ResultList->header()->setStretchLastSection(true);
    ResultList->setColumnWidth(WhatColumn, 280);
    ResultList->setColumnWidth(SectorColumn, 150);
    ResultList->setColumnWidth(CellColumn, 50);
    layout->addWidget(ResultList, 1);

    auto* buttons = new QHBoxLayout;
    CountLabel = new QLabel(this);
    CountLabel->setObjectName(QStringLiteral("CountLabel"));
    buttons->addWidget(CountLabel, 1);
    OKButton = new QPushButton(tr("Перейти"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(tr("Закрыть"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);

    // The arrow keys in the text field walk the list, so that typing and choosing need no mouse.
    FindEdit->installEventFilter(this);
    ResultList->installEventFilter(this);
    connect(FindEdit, &QLineEdit::textChanged, this, &TFormFind::FindEditChange);
    connect(KindBox, &QComboBox::currentIndexChanged, this, &TFormFind::FindEditChange);
    connect(OKButton, &QPushButton::clicked, this, &TFormFind::OKButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::close);
    connect(ResultList, &QTreeWidget::itemDoubleClicked, this, &TFormFind::OKButtonClick);
    connect(ResultList, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { OKButton->setEnabled(item != nullptr); });
    auto follow = [this] {
        if (isVisible())
            FindEditChange();
    };
    connect(&app_, &EditorApp::universeChanged, this, follow);
    connect(&app_, &EditorApp::universeReplaced, this, follow);
}

void TFormFind::ShowFind() {
    FindEditChange();
    show();
    raise();
    activateWindow();
    FindEdit->setFocus();
    FindEdit->selectAll();
}

std::optional<SearchKind> TFormFind::ChosenKind() const {
    const int index = KindBox->currentIndex();
    if (index <= 0)
        return std::nullopt;
    return static_cast<SearchKind>(index - 1);
}

void TFormFind::FindEditChange() {
    std::string query;
    result_ = {};
    // A character that the game's code page cannot hold is in no name and no cell.
    if (ToGameText(FindEdit->text(), query))
        result_ = SearchGalaxy(app_.World(), app_.Texts(), query, ChosenKind());
    ShowHits();
}

void TFormFind::ShowHits() {
    const Universe& world = app_.World();
    ResultList->clear();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(result_.Hits.size()));
    for (const SearchHit& hit : result_.Hits) {
        const SectorRecord& sector = world.Sectors.at(hit.Sector);
        auto* row = new QTreeWidgetItem;
        row->setText(WhatColumn, WhatText(hit));
        row->setText(SectorColumn, app_.SectorLabelText(sector));
        row->setText(CellColumn, QStringLiteral("%1,%2").arg(sector.X).arg(sector.Y));
        row->setText(StationColumn, StationText(hit));
        rows.append(row);
    }
    ResultList->addTopLevelItems(rows);
    if (!rows.isEmpty())
        ResultList->setCurrentItem(rows.front());
    OKButton->setEnabled(!rows.isEmpty());
    const auto shown = static_cast<qulonglong>(result_.Hits.size());
    if (result_.More > 0)
        CountLabel->setText(tr("Показаны первые %1 из %2").arg(shown).arg(shown + result_.More));
    else if (shown > 0)
        CountLabel->setText(tr("Найдено: %1").arg(shown));
    else
        CountLabel->setText(tr("Ничего не найдено"));
}

// "Станция 2: Электростанция; Аргоны", as the sector editor's status bar names the object.
QString TFormFind::WhatText(const SearchHit& hit) const {
    if (hit.Kind == SearchKind::Sector)
        return tr("Сектор");
    const SectorRecord& sector = app_.World().Sectors.at(hit.Sector);
    const std::string text = hit.Kind == SearchKind::Ware
                                 ? SearchHitName(app_.World(), app_.Texts(), hit)
                                 : ObjectKindText(ViewKindOf(hit.Kind), hit.Number, sector, app_.Texts(), {});
    return ObjectWords::Row(ViewKindOf(hit.Kind), hit.Number, FromGameText(text));
}

// For a ware: "Станция 2 (Электростанция): Продукция".
QString TFormFind::StationText(const SearchHit& hit) const {
    if (hit.Kind != SearchKind::Ware)
        return {};
    const SectorRecord& sector = app_.World().Sectors.at(hit.Sector);
    const QString type = sector.Stations.Contains(hit.Station)
                             ? FromGameText(app_.Texts().StationTypeName(sector.Stations.at(hit.Station).StationType))
                             : QString();
    return tr("Станция %1 (%2): %3").arg(hit.Station).arg(type, ObjectWords::WareList(hit.Relation));
}

void TFormFind::OKButtonClick() {
    const int row = ResultList->indexOfTopLevelItem(ResultList->currentItem());
    if (row < 0 || row >= static_cast<int>(result_.Hits.size()))
        return;
    const SearchHit hit = result_.Hits[static_cast<std::size_t>(row)];
    const SectorRecord& sector = app_.World().Sectors.at(hit.Sector);
    const int column = sector.X, gridRow = sector.Y;
    close();
    if (hit.Kind == SearchKind::Sector)
        emit sectorChosen(column, gridRow);
    else
        emit objectChosen(column, gridRow, ObjectKindOf(hit.Kind), hit.Number);
}

bool TFormFind::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == FindEdit && (key == Qt::Key_Down || key == Qt::Key_Up) && ResultList->topLevelItemCount() > 0) {
        const int step = key == Qt::Key_Down ? 1 : -1;
        const int at = ResultList->indexOfTopLevelItem(ResultList->currentItem());
        ResultList->setCurrentItem(
            ResultList->topLevelItem(std::clamp(at + step, 0, ResultList->topLevelItemCount() - 1)));
        return true;
    }
    // Enter in the list goes to the hit, as in the text field.
    if (watched == ResultList && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        OKButtonClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace orrelis
