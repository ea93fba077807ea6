#include "ui/Forms.h"

#include "ui/EditorApp.h"
#include "ui/About.h"
#include "ui/AddShip.h"
#include "ui/AddWareToStation.h"
#include "ui/AsteroidProperty.h"
#include "ui/Main.h"
#include "ui/PlanetProperty.h"
#include "ui/SectorEditor.h"
#include "ui/SectorProperty.h"
#include "ui/ShipProperty.h"
#include "ui/StartProperty.h"
#include "ui/StationProperty.h"
#include "ui/SunProperty.h"

namespace orrelis {

std::unique_ptr<Forms> CreateForms(EditorApp& app) {
    if (!app.LoadReferenceFiles())
        return nullptr;
    auto forms = std::make_unique<Forms>();
    forms->MainForm = new TMainForm(app);
    TMainForm* main = forms->MainForm;
    main->SetForms(forms.get());
    forms->FormSector = new TFormSector(app, main);
    forms->FormSectorP = new TFormSectorP([&app] { return app.TexturesFolder(); }, main);
    forms->FormSector->SetSectorPropertyDialog(forms->FormSectorP);
    forms->FormStart = new TFormStart(main);
    forms->FormSun = new TFormSun(main);
    forms->FormPlanet = new TFormPlanet(app.Texts(), main);
    forms->FormAsteroid = new TFormAsteroid(app.Texts(), main);
    forms->FormStation = new TFormStation(app.Texts(), app.Catalogue(), MakeStandardRandomSource(), main);
    forms->FormShip = new TFormShip(app.Texts(), MakeStandardRandomSource(), main);
    forms->FormSector->SetObjectDialog(SectorObjectKind::Sun, forms->FormSun);
    forms->FormSector->SetObjectDialog(SectorObjectKind::Planet, forms->FormPlanet);
    forms->FormSector->SetObjectDialog(SectorObjectKind::Asteroid, forms->FormAsteroid);
    forms->FormSector->SetObjectDialog(SectorObjectKind::Station, forms->FormStation);
    forms->FormSector->SetObjectDialog(SectorObjectKind::Ship, forms->FormShip);
    forms->FormAbout = new TFormAbout(main);
    forms->FormAddWare = new TFormAddWare(app.Texts(), main);
    forms->FormAddShip = new TFormAddShip(app.Texts(), main);
    forms->FormStation->SetPickers(forms->FormAddWare, forms->FormAddShip);
    forms->FormShip->SetPicker(forms->FormAddShip);
    return forms;
}

} // namespace orrelis
