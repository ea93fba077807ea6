#pragma once

#include "ui/DialogWidgets.h"

class QComboBox;
class QLabel;

namespace orrelis {

class TextDescriptions;

// The planet's properties: position and its two appearance values.
class TFormPlanet : public TObjectDialog {
    Q_OBJECT
public:
    explicit TFormPlanet(const TextDescriptions& texts, QWidget* parent = nullptr);

    QLabel* View1Label = nullptr;
    QComboBox* View1Box = nullptr; // "Параметр = 1" .. "Параметр = 7": View1 = item + 1
    QLabel* View2Label = nullptr;
    QComboBox* View2Box = nullptr; // the 13 planet type names: View2 = item

    void FormShow(const ObjectDialogProtocol& exchange) override;
    void FormHide(ObjectDialogProtocol& exchange, bool ok) override;

    void KoordXChange();
    void KoordYChange();
    void KoordZChange();
    void View1BoxChange();
    void View2BoxChange();

    const PlanetRecord& WorkingPlanet() const { return workingPlanet; }

private:
    const TextDescriptions& texts;
    PlanetRecord workingPlanet;
};

} // namespace orrelis
