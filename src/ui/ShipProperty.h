#pragma once

#include "core/RandomSource.h"
#include "ui/DialogWidgets.h"
#include "view/ObjectDialogRules.h"

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QTabWidget;
class QToolButton;

namespace orrelis {

class Messages;
class TextDescriptions;
class ShipGridView;
class TFormAddShip;

// The ship's properties: position, race and type, the capital ship it flies with, and for a capital ship
// the ships it carries on board and the escorts flying with it. A small ship carries nothing: opening
// or switching to one deletes its carried ships and frees its escorts in the working copy. A ship that the
// dialog frees joins the sector's ships in space (Relation 9), the only free ships the data file holds.
class TFormShip : public TObjectDialog {
    Q_OBJECT
public:
    TFormShip(const TextDescriptions& texts, const RandomSource& random, QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr; // "Общие  "
    QWidget* TabSheet2 = nullptr; // "Корабли на борту  "
    QWidget* TabSheet3 = nullptr; // "Корабли в космосе  "
    QLabel* RaceLabel = nullptr;
    QComboBox* RaceBox = nullptr; // races 1..7 and 9
    QLabel* ObjectLabel = nullptr;
    QComboBox* ObjectBox = nullptr; // the race's ship types
    QLabel* OwnerLabel = nullptr;
    QComboBox* OwnerBox = nullptr;      // "Нет", then the owner candidates
    ShipGridView* ShipsGrid1 = nullptr; // on board, with StatusBar1
    QToolButton* AddShipBitBtn = nullptr;
    ShipGridView* ShipsGrid2 = nullptr; // escorts, with StatusBar2

    // How the ship picker is run: by default nothing is picked until SetPicker names the application's
    // picker. Tests put their own answers here.
    std::function<void(ShipPickRequest&)> RunShipPicker;
    // Says what a pick could not do (fewer ships than asked); nothing by default.
    std::function<void(const QString&)> ShowNotice;
    void SetPicker(TFormAddShip* shipPicker, Messages* messages);

    void FormShow(const ObjectDialogProtocol& exchange) override;
    void FormHide(ObjectDialogProtocol& exchange, bool ok) override;

    void KoordXChange();
    void KoordYChange();
    void KoordZChange();
    void RaceBoxChange();
    void ObjectBoxChange();
    void OwnerBoxChange();
    void AddShipBitBtnClick();
    void UpdateShipState();

    const ShipRecord& WorkingShip() const { return workingShip; }
    const SectorRecord& WorkingSector() const { return workingSector; }
    // Ship numbers behind the owner list's first item "Нет", in list order.
    const std::vector<std::uint16_t>& OwnerCandidates() const { return ownerCandidates; }
    // Whether the owner controls are shown (tests run without showing the dialog).
    bool OwnerControlsShown() const { return ownerShown; }

private:
    void RefreshGrids();
    void UpdateCaption();
    void PickCarriedShips();
    void ReleaseShips(bool freeEscorts);
    // Free in the sector: what "Нет" and hidden owner controls mean.
    void MakeFree();

    const TextDescriptions& texts;
    RandomSource random;
    ShipRecord workingShip;
    std::vector<std::uint16_t> ownerCandidates;
    bool ownerShown = false;
    ShipPickRequest shipPick;
};

} // namespace orrelis
