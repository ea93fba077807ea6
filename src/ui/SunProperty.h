#pragma once

#include "ui/DialogWidgets.h"

#include <QColor>
#include <functional>

class QFrame;
class QLabel;

namespace orrelis {

// The sun's properties: position and light colour.
class TFormSun : public TObjectDialog {
    Q_OBJECT
public:
    explicit TFormSun(QWidget* parent = nullptr);

    QLabel* ColorRedLabel = nullptr;
    QLabel* ColorGreenLabel = nullptr;
    QLabel* ColorBlueLabel = nullptr;
    SpinEdit* ColorRed = nullptr;
    SpinEdit* ColorGreen = nullptr;
    SpinEdit* ColorBlue = nullptr;
    QFrame* Panel2 = nullptr;
    QLabel* Image1 = nullptr; // the colour swatch, 81 x 81

    // The colour selection: preset to `colour`, returns false when the user cancels. Tests replace it.
    std::function<bool(QColor& colour)> ColorDialog1;

    void FormShow(const ObjectDialogProtocol& exchange) override;
    void FormHide(ObjectDialogProtocol& exchange, bool ok) override;

    void KoordXChange();
    void KoordYChange();
    void KoordZChange();
    void ColorRedChange();
    void ColorGreenChange();
    void ColorBlueChange();
    void Image1DblClick();
    void UpdateColourSwatch();

    const SunRecord& WorkingSun() const { return workingSun; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ColourChange(SpinEdit* field, std::uint16_t& component);

    SunRecord workingSun;
};

} // namespace orrelis
