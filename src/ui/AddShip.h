#pragma once

#include "ui/DialogWidgets.h"
#include "view/ObjectDialogRules.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace orrelis {

class TextDescriptions;
struct ShipClassCounts;

// Said after a pick when the sector's table of ships ran out before every asked ship was added: "Добавлено
// кораблей: 92 из 200 — в секторе не больше 500 кораблей."; empty when every ship was added.
QString ShipsShortText(const ShipClassCounts& asked, const ShipClassCounts& added);

// The ship picker: how many TS, M3, M4 and M5 ships a station keeps docked or a capital ship carries.
// The caller fills the request, runs the picker and reads the request back (Race 0 after Cancel).
class TFormAddShip : public QDialog {
    Q_OBJECT
public:
    explicit TFormAddShip(const TextDescriptions& texts, QWidget* parent = nullptr);

    QLabel* ClassTSLabel = nullptr;
    QLabel* ClassM3Label = nullptr;
    QLabel* ClassM4Label = nullptr;
    QLabel* ClassM5Label = nullptr;
    SpinEdit* KolTS = nullptr;
    SpinEdit* KolM3 = nullptr;
    SpinEdit* KolM4 = nullptr;
    SpinEdit* KolM5 = nullptr;
    QLabel* NameTSLabel = nullptr;
    QLabel* NameM3Label = nullptr;
    QLabel* NameM4Label = nullptr;
    QLabel* NameM5Label = nullptr;
    QPushButton* OKBitBtn = nullptr;
    QPushButton* CancelBitBtn = nullptr;

    // FormShow, the modal loop, FormHide.
    void Open(ShipPickRequest& request);
    void FormShow(const ShipPickRequest& request);
    void FormHide(ShipPickRequest& request, bool ok);

    void KolTSChange();
    void KolM3Change();
    void KolM4Change();
    void KolM5Change();

private:
    void FitToNames();

    const TextDescriptions& texts;
};

} // namespace orrelis
