#pragma once

#include "core/GalaxySearch.h"
#include "core/Universe.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace orrelis {

class EditorApp;

// "Найти": the text to look for, the kind of what is looked for, and what the galaxy holds that matches
// (the core search: sectors, stations, ships, planets, suns, asteroids and wares), one row per hit with
// what it is, its sector and cell and, for a ware, its station and list. The list follows every change
// of the galaxy. Choosing a sector selects it on the map; choosing an object opens the sector editor
// with it selected.
class TFormFind : public QDialog {
    Q_OBJECT
public:
    // Columns of the result list.
    enum Column { WhatColumn, SectorColumn, CellColumn, StationColumn, ColumnCount };

    explicit TFormFind(EditorApp& app, QWidget* parent = nullptr);

    // Shows the window with the text selected, ready for typing.
    void ShowFind();
    // Lists what matches the typed text and the chosen kind.
    void FindEditChange();
    // Goes to the chosen hit and closes the window.
    void OKButtonClick();

    const SearchResult& Result() const { return result_; }

    QLineEdit* FindEdit = nullptr;
    QComboBox* KindBox = nullptr;
    QTreeWidget* ResultList = nullptr;
    QLabel* CountLabel = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

signals:
    void sectorChosen(int column, int row);
    // An object of the sector at the cell: its kind and its number in its table.
    void objectChosen(int column, int row, orrelis::ObjectKind kind, int number);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<SearchKind> ChosenKind() const;
    void ShowHits();
    QString WhatText(const SearchHit& hit) const;
    QString StationText(const SearchHit& hit) const;

    EditorApp& app_;
    SearchResult result_;
};

} // namespace orrelis
