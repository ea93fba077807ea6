#pragma once

#include "core/TextDescriptions.h"
#include "core/Universe.h"

#include <QDialog>

#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace orrelis {

class SpinEdit;

// "Настройки игры": the start sector, the player's start ship with its shields and weapon, the distance
// of the gates from the sector centre, the debug mode and the Paranid name form.
class TFormStart : public QDialog {
    Q_OBJECT
public:
    explicit TFormStart(QWidget* parent = nullptr);

    // Shows the dialog modally on the sectors of `universe` and `settings`. On OK `settings` receives
    // the values and the result says whether any of them changed; Cancel changes nothing (false).
    bool Edit(const Universe& universe, const TextDescriptions& texts, GameSettings& settings);

    // The halves of Edit, for tests that do not run the modal loop.
    void FormShow(const Universe& universe, const TextDescriptions& texts, const GameSettings& settings);
    bool ApplyOk(GameSettings& settings);

    void RaceBoxChange();
    void ObjectBoxChange();
    void KolShieldsChange();
    void GateDistanceChange();

    // The race and ship class chosen while the dialog is open.
    int DialogRace() const { return race_; }
    std::uint8_t DialogShipType() const { return shipType_; }

    QComboBox* SectorsBox = nullptr;
    QComboBox* RaceBox = nullptr;
    QComboBox* ObjectBox = nullptr;
    QComboBox* ShieldsBox = nullptr;
    SpinEdit* KolShields = nullptr;
    QComboBox* WeaponsBox = nullptr;
    SpinEdit* GateDistance = nullptr;
    QCheckBox* CheatEnabled = nullptr;
    QCheckBox* ParanidNames = nullptr;
    QPushButton* OKBitBtn = nullptr;
    QPushButton* CancelBitBtn = nullptr;

private:
    const TextDescriptions* texts_ = nullptr;
    int race_ = 0;
    std::uint8_t shipType_ = 0;
};

} // namespace orrelis
