#include "ui/Forms.h"

#include "ui/About.h"
#include "ui/AddShip.h"
#include "ui/AddWareToStation.h"
#include "ui/AsteroidProperty.h"
#include "ui/EditorApp.h"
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
    forms->FormSun = new TFormSun(main);
    forms->FormPlanet = new TFormPlanet(app.Texts(), main);
    forms->FormAsteroid = new TFormAsteroid(app.Texts(), main);
    forms->FormStation = new TFormStation(app.Texts(), app.Catalogue(), MakeStandardRandomSource(), main);
    forms->FormShip = new TFormShip(app.Texts(), MakeStandardRandomSource(), main);
    forms->FormAddWare = new TFormAddWare(app.Texts(), main);
    forms->FormAddShip = new TFormAddShip(app.Texts(), main);
    forms->FormStation->SetPickers(forms->FormAddWare, forms->FormAddShip, &app.Msg());
    forms->FormShip->SetPicker(forms->FormAddShip, &app.Msg());
    Forms* const f = forms.get();
    f->FormSectorP.MakeWith(
        [&app, main] { return new TFormSectorP([&app] { return app.TexturesFolder(); }, main); });
    f->FormSector.MakeWith([&app, main, f] {
        auto* editor = new TFormSector(app, main);
        editor->SetSectorPropertyDialog(f->FormSectorP);
        editor->SetObjectDialog(SectorObjectKind::Sun, f->FormSun);
        editor->SetObjectDialog(SectorObjectKind::Planet, f->FormPlanet);
        editor->SetObjectDialog(SectorObjectKind::Asteroid, f->FormAsteroid);
        editor->SetObjectDialog(SectorObjectKind::Station, f->FormStation);
        editor->SetObjectDialog(SectorObjectKind::Ship, f->FormShip);
        return editor;
    });
    f->FormStart.MakeWith([main] { return new TFormStart(main); });
    f->FormAbout.MakeWith([main] { return new TFormAbout(main); });
    return forms;
}

} // namespace orrelis
