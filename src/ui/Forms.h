#pragma once

#include "ui/WindowOnFirstUse.h"

#include <QPoint>

#include <memory>

namespace orrelis {

class EditorApp;
class TMainForm;
class TFormSector;
class TFormSectorP;
class TFormStart;
class TFormAbout;
class TFormSun;
class TFormPlanet;
class TFormAsteroid;
class TFormStation;
class TFormShip;
class TFormAddWare;
class TFormAddShip;

// Fixed screen positions (left, top) of the windows; each window moves itself there when created.
namespace WindowPosition {
constexpr QPoint MainForm{140, 140};
constexpr QPoint FormSector{160, 80};
constexpr QPoint FormStart{310, 320};
constexpr QPoint FormSectorP{294, 154};
constexpr QPoint FormSun{345, 282};
constexpr QPoint FormPlanet{366, 298};
constexpr QPoint FormAsteroid{366, 282};
constexpr QPoint FormStation{339, 268};
constexpr QPoint FormShip{339, 268};
constexpr QPoint FormAbout{320, 288};
constexpr QPoint FormAddWare{370, 178};
constexpr QPoint FormAddShip{352, 301};
} // namespace WindowPosition

// Every window of the editor, kept for the whole run. The main window is created at start-up; every
// other window when it is first used (the object dialogs and their pickers with the sector editor, which
// opens them), so that the first paint of the main window waits for none of them. The dialogs are
// children of the main window, which deletes them when it goes.
struct Forms {
    TMainForm* MainForm = nullptr;
    WindowOnFirstUse<TFormSector> FormSector; // the sector editor, SectorEditor.h
    WindowOnFirstUse<TFormSectorP> FormSectorP;
    WindowOnFirstUse<TFormStart> FormStart;
    // The object dialogs, opened by the sector editor through the exchange of ObjectDialogProtocol.h.
    WindowOnFirstUse<TFormSun> FormSun;
    WindowOnFirstUse<TFormPlanet> FormPlanet;
    WindowOnFirstUse<TFormAsteroid> FormAsteroid;
    WindowOnFirstUse<TFormStation> FormStation;
    WindowOnFirstUse<TFormShip> FormShip;
    WindowOnFirstUse<TFormAbout> FormAbout;
    // The ware and ship pickers of the station and ship dialogs.
    WindowOnFirstUse<TFormAddWare> FormAddWare;
    WindowOnFirstUse<TFormAddShip> FormAddShip;
};

// Reads the reference files, creates the main window and says how every other window is made. When "44001.txt" cannot
// be read (the user has been told) the result is empty and the program must end.
std::unique_ptr<Forms> CreateForms(EditorApp& app);

} // namespace orrelis
