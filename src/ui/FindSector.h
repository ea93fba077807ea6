#pragma once

#include "core/Universe.h"

#include <QDialog>

#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace orrelis {

class EditorApp;
class TextDescriptions;

// The sectors whose label (the cell's name, or the default word with row and column) contains `text`,
// whatever the case; all sectors for an empty text. In row and column order.
std::vector<GridCell> FindSectors(const Universe& universe, const TextDescriptions& texts,
                                  const QString& text);

// "Найти сектор": a small window with the text to look for and the matching sectors; choosing one
// selects it on the map.
class TFormFind : public QDialog {
    Q_OBJECT
public:
    explicit TFormFind(EditorApp& app, QWidget* parent = nullptr);

    // Shows the window with the text selected, ready for typing.
    void ShowFind();
    // Lists the sectors that match the typed text.
    void FindEditChange();
    // Selects the chosen sector on the map and closes the window.
    void OKButtonClick();

    const std::vector<GridCell>& Matches() const { return matches_; }

    QLineEdit* FindEdit = nullptr;
    QListWidget* ResultList = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

signals:
    void sectorChosen(int column, int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EditorApp& app_;
    std::vector<GridCell> matches_;
};

} // namespace orrelis
