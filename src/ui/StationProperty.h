#pragma once

#include "core/RandomSource.h"
#include "ui/DialogWidgets.h"
#include "view/ObjectDialogRules.h"

#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace orrelis {

class Messages;
class TextDescriptions;
struct StationCatalogue;
class ShipGridView;
class TFormAddWare;
class TFormAddShip;

// The station's properties: position, race and station type from the catalogue, the ships docked at it
// and its three ware lists. A new station (opened with DialogObjectNumber 0) takes the default wares and
// ships of every type chosen for it; an existing one only when a default button is pressed.
class TFormStation : public TObjectDialog {
    Q_OBJECT
public:
    TFormStation(const TextDescriptions& texts, const StationCatalogue& catalogue, const RandomSource& random,
                 QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr; // "Общие  "
    QWidget* TabSheet2 = nullptr; // "Корабли  "
    QWidget* TabSheet3 = nullptr; // "Продукция  "
    QWidget* TabSheet4 = nullptr; // "Ресурсы 1  "
    QWidget* TabSheet5 = nullptr; // "Ресурсы 2  "
    QLabel* RaceLabel = nullptr;
    QComboBox* RaceBox = nullptr; // races 1..9: Race = item + 1
    QLabel* StationLabel = nullptr;
    QComboBox* StationBox = nullptr; // the race's catalogue entries: entry = item + 1
    QPushButton* DefaultShipsBitBtn = nullptr;
    QPushButton* DefaultWaresBitBtn = nullptr;
    ShipGridView* ShipsGrid1 = nullptr; // with its counter bar StatusBar1
    QToolButton* AddShipBitBtn = nullptr;
    QListWidget* WaresListBox1 = nullptr; // products
    QListWidget* WaresListBox2 = nullptr; // primary resources
    QListWidget* WaresListBox3 = nullptr; // secondary resources
    QToolButton* AddWare1BitBtn = nullptr;
    QToolButton* AddWare2BitBtn = nullptr;
    QToolButton* AddWare3BitBtn = nullptr;
    // Each removes the list's selected ware, as Del in the list does.
    QPushButton* RemoveWare1BitBtn = nullptr;
    QPushButton* RemoveWare2BitBtn = nullptr;
    QPushButton* RemoveWare3BitBtn = nullptr;

    // How the pickers are run: by default nothing is picked (the request comes back cancelled) until
    // SetPickers names the application's pickers. Tests put their own answers here.
    std::function<void(WarePickRequest&)> RunWarePicker;
    std::function<void(ShipPickRequest&)> RunShipPicker;
    // Says what a pick could not do (fewer ships than asked); nothing by default.
    std::function<void(const QString&)> ShowNotice;
    void SetPickers(TFormAddWare* warePicker, TFormAddShip* shipPicker, Messages* messages);

    void FormShow(const ObjectDialogProtocol& exchange) override;
    void FormHide(ObjectDialogProtocol& exchange, bool ok) override;

    void KoordXChange();
    void KoordYChange();
    void KoordZChange();
    void RaceBoxChange();
    void StationBoxChange();
    void UpdateStationButtons();
    void DefaultShipsBitBtnClick();
    void DefaultWaresBitBtnClick();
    void AddWare1BitBtnClick();
    void AddWare2BitBtnClick();
    void AddWare3BitBtnClick();
    void AddShipBitBtnClick();

    const StationRecord& WorkingStation() const { return workingStation; }
    const SectorRecord& WorkingSector() const { return workingSector; }
    bool NewStation() const { return newStation; }

private:
    void RefreshWareLists();
    void RefreshShipGrid();
    void PickStationWares(std::uint8_t relation);
    void RemoveSelectedWare(std::uint8_t relation);
    void PickDockedShips();
    void UpdateCaption();
    // Writes the working station into the working sector, where the list operations find it.
    void StoreStation();
    int SelectedEntry() const; // 1-based catalogue entry of the race, 0 for none

    const TextDescriptions& texts;
    const StationCatalogue& catalogue;
    RandomSource random;
    StationRecord workingStation;
    bool newStation = false;
    WarePickRequest warePick;
    ShipPickRequest shipPick;
};

} // namespace orrelis
