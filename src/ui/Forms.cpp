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
    Forms* const f = forms.get();
    f->FormSun.MakeWith([main] { return new TFormSun(main); });
    f->FormPlanet.MakeWith([&app, main] { return new TFormPlanet(app.Texts(), main); });
    f->FormAsteroid.MakeWith([&app, main] { return new TFormAsteroid(app.Texts(), main); });
    f->FormStation.MakeWith([&app, main, f] {
        auto* station = new TFormStation(app.Texts(), app.Catalogue(), MakeStandardRandomSource(), main);
        station->SetPickers(f->FormAddWare, f->FormAddShip, &app.Msg());
        return station;
    });
    f->FormShip.MakeWith([&app, main, f] {
        auto* ship = new TFormShip(app.Texts(), MakeStandardRandomSource(), main);
        ship->SetPicker(f->FormAddShip, &app.Msg());
        return ship;
    });
    f->FormAddWare.MakeWith([&app, main] { return new TFormAddWare(app.Texts(), main); });
    f->FormAddShip.MakeWith([&app, main] { return new TFormAddShip(app.Texts(), main); });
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
