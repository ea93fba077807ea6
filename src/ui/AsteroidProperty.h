#pragma once

#include "ui/DialogWidgets.h"

class QComboBox;
class QLabel;

namespace orrelis {

class TextDescriptions;

// The asteroid's properties: position, yield, appearance and resource.
class TFormAsteroid : public TObjectDialog {
    Q_OBJECT
public:
    explicit TFormAsteroid(const TextDescriptions& texts, QWidget* parent = nullptr);

    QLabel* YieldLabel = nullptr;
    SpinEdit* Yield = nullptr;
    QLabel* ViewLabel = nullptr;
    QComboBox* ViewBox = nullptr; // the asteroid word with " - 1" .. " - 3": View = item
    QLabel* ResursLabel = nullptr;
    QComboBox* ResursBox = nullptr; // the names of wares 2 and 3: Resource = item

    void FormShow(const ObjectDialogProtocol& exchange) override;
    void FormHide(ObjectDialogProtocol& exchange, bool ok) override;

    void KoordXChange();
    void KoordYChange();
    void KoordZChange();
    void YieldChange();
    void ViewBoxChange();
    void ResursBoxChange();

    const AsteroidRecord& WorkingAsteroid() const { return workingAsteroid; }

private:
    const TextDescriptions& texts;
    AsteroidRecord workingAsteroid;
};

} // namespace orrelis
