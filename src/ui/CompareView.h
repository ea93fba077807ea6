#pragma once

#include "core/GalaxyDiff.h"
#include "core/TextDescriptions.h"
#include "core/Universe.h"
#include "view/CompareMarks.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace orrelis {

class EditorApp;

// "Сравнить с…" (File → Compare with): a window beside the map with the changes from the open galaxy to
// another data file (and to the "44001.txt" beside it, when there is one), as a tree of sectors, their
// objects and fields, each "open → file". It follows every change of the open galaxy. Double click
// opens a change's sector with its object selected; "Взять из файла" makes the chosen sector what the
// file holds, as one step. While the window is shown the map marks the differing sectors.
class TFormCompare : public QDialog {
    Q_OBJECT
public:
    explicit TFormCompare(EditorApp& app, QWidget* parent = nullptr);
    ~TFormCompare() override;

    // Reads the other data file; false, with a message, when it cannot be read or does not load.
    bool OpenFile(const QString& path);
    // Compares anew and lists the changes.
    void Refresh();

    const std::vector<GalaxyChange>& Changes() const { return changes_; }
    const std::vector<CellMark>& Marks() const { return marks_; }
    bool HasTexts() const { return otherTexts_.has_value(); }

    // Takes the sector of the current row from the file.
    void TakeButtonClick();
    void ChangeTreeDoubleClick(QTreeWidgetItem* item);

    QLabel* FileLabel = nullptr;
    QTreeWidget* ChangeTree = nullptr;
    QPushButton* TakeButton = nullptr;
    QPushButton* CloseButton = nullptr;

signals:
    // The marks of the map changed, or the window was shown or closed (the map shows them only while it
    // is shown).
    void marksChanged(const std::vector<CellMark>& marks);
    // A change was chosen: its sector's cell, and the object of the open galaxy (number 0 for none).
    void sectorChosen(int column, int row, int objectKind, int objectNumber);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Fill();
    void UpdateTakeButton();

    EditorApp& app_;
    QString path_;
    std::unique_ptr<Universe> other_;
    std::optional<TextDescriptions> otherTexts_;
    std::vector<GalaxyChange> changes_;
    std::vector<CellMark> marks_;
};

} // namespace orrelis
