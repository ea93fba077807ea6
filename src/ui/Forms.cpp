#include "ui/Forms.h"

#include "ui/EditorApp.h"
#include "ui/About.h"
#include "ui/Main.h"
#include "ui/SectorEditor.h"
#include "ui/SectorProperty.h"
#include "ui/StartProperty.h"

namespace orrelis {

std::unique_ptr<Forms> CreateForms(EditorApp& app) {
    if (!app.LoadReferenceFiles())
        return nullptr;
    auto forms = std::make_unique<Forms>();
    forms->MainForm = new TMainForm(app);
    TMainForm* main = forms->MainForm;
    main->SetForms(forms.get());
    forms->FormSector = new TFormSector(app, main);
    forms->FormSectorP = new TFormSectorP(app.ProgramFolder(), main);
    forms->FormSector->SetSectorPropertyDialog(forms->FormSectorP);
    forms->FormStart = new TFormStart(main);
    // The object dialogs (TFormSun, TFormPlanet, TFormAsteroid, TFormStation, TFormShip) are created here.
    forms->FormAbout = new TFormAbout(main);
    // The pickers (TFormAddWare, TFormAddShip) are created here.
    return forms;
}

} // namespace orrelis
