#include "ui/Forms.h"

#include "ui/EditorApp.h"
#include "ui/Main.h"

namespace orrelis {

std::unique_ptr<Forms> CreateForms(EditorApp& app) {
    if (!app.LoadReferenceFiles())
        return nullptr;
    auto forms = std::make_unique<Forms>();
    forms->MainForm = new TMainForm(app);
    TMainForm* main = forms->MainForm;
    (void)main;
    main->SetForms(forms.get());
    return forms;
}

} // namespace orrelis
