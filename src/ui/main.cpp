#include "ui/Main.h"
#include "ui/EditorApp.h"
#include "ui/Forms.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

// The editor takes one optional argument: a data file to open at start, as the Open command would.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orrelis-editor"));
    // The toolkit has taken its own options out of the arguments by now.
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 2) {
        std::fprintf(stderr, "usage: orrelis-editor [data file]\n");
        return 2;
    }

    orrelis::EditorApp app(QCoreApplication::applicationDirPath());
    std::unique_ptr<orrelis::Forms> forms = orrelis::CreateForms(app);
    if (!forms)
        return 1;
    forms->MainForm->show();
    if (arguments.size() > 1)
        forms->MainForm->OpenFile(QFileInfo(arguments.at(1)).absoluteFilePath());
    const int result = QApplication::exec();
    delete forms->MainForm;
    return result;
}
