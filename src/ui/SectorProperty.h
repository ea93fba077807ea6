#pragma once

#include "core/Document.h"
#include "core/Universe.h"

#include <QDialog>
#include <QPixmap>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;

namespace orrelis {

class SpinEdit;

// What the sector properties dialog edits, handed in and out as values so that both of its owners (the
// galaxy window on its CurrentSector, the sector editor on its DialogSector) call it the same way.
struct SectorPropertyValues {
    SectorRecord Sector;           // the owner's copy of the sector
    std::uint8_t StartSectorX = 0; // the owner's start sector cell
    std::uint8_t StartSectorY = 0;
    std::string GateText; // the texts of the sector's cell, Windows-1251
    std::string Name;
    std::string Description;
};

// What the dialog starts from for `sector`: its copy, the start sector cell of `settings` and `texts`,
// the texts of its cell.
std::unique_ptr<SectorPropertyValues> SectorPropertyValuesOf(const SectorRecord& sector,
                                                             const GameSettings& settings,
                                                             const CellTexts& texts);

// "Свойства сектора": name, gate text and description of the sector's cell, the start flag, the
// background texture with its preview from "Space/NN.bmp" in the program folder, the music track and
// the map visibility.
class TFormSectorP : public QDialog {
    Q_OBJECT
public:
    // `texturesFolder` names the folder of the texture pictures whenever the dialog opens.
    TFormSectorP(std::function<QString()> texturesFolder, QWidget* parent = nullptr);

    // Shows the dialog modally. On OK `values` receives the edited sector, start cell and texts and the
    // result is true; `changed` then says whether anything that the data file or the text file keeps
    // changed (the map visibility alone is not such a change). Closing it any other way changes nothing.
    bool Edit(SectorPropertyValues& values, bool& changed);

    // The two halves of Edit, for tests that do not run the modal loop.
    void FormShow(const SectorPropertyValues& values);
    // Writes the controls into `values` as OK does and returns whether a change was recorded.
    bool ApplyOk(SectorPropertyValues& values) const;

    void NameChange();
    void TextureChange();

    // The gate text that a new name suggests: "Way to system: " when Latin letters are at least half of
    // the name, else "Путь к системе: ", followed by the name.
    static QString SuggestedGateText(const QString& name);
    // File name of a texture picture: "07.bmp", "12.bmp".
    static QString TextureFileName(int texture);

    QLineEdit* NameEdit = nullptr;
    QLineEdit* WayEdit = nullptr;
    QPlainTextEdit* DescriptionMemo = nullptr;
    QCheckBox* StartSector = nullptr;
    QCheckBox* DrawBox = nullptr;
    // Beside DrawBox: the data file does not keep the flag.
    QLabel* DrawNote = nullptr;
    SpinEdit* IDMusicTrack = nullptr;
    QSlider* TextureBar = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* OKBitBtn = nullptr;
    QPushButton* CancelBitBtn = nullptr;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::function<QString()> texturesFolder_;
    QString shownTextures_;
    bool wasStart_ = false;
    bool texturesAvailable_ = false;
    QString lastDescription_;
};

} // namespace orrelis
