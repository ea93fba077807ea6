#include "ui/Main.h"
#include "ui/EditorApp.h"
#include "ui/Forms.h"
#include "ui/Language.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

namespace {

constexpr const char* Usage =
    "usage: orrelis-editor [--language en|ru] [data file]\n"
    "  --language en|ru  language of the interface (default: ORRELIS_LANGUAGE, else ru)\n";

// Takes "--language NAME" or "--language=NAME" out of `arguments`; a null string when it is not there, an
// empty one when the name is missing.
QString TakeLanguageOption(QStringList& arguments) {
    for (int k = 1; k < arguments.size(); ++k) {
        const QString& argument = arguments.at(k);
        if (argument == QLatin1String("--language")) {
            const QString name = k + 1 < arguments.size() ? arguments.at(k + 1) : QString(QLatin1String(""));
            arguments.remove(k, k + 1 < arguments.size() ? 2 : 1);
            return name;
        }
        if (argument.startsWith(QLatin1String("--language="))) {
            const QString name = argument.mid(11);
            arguments.remove(k);
            return name.isNull() ? QString(QLatin1String("")) : name;
        }
    }
    return {};
}

} // namespace

// The editor takes one optional argument: a data file to open at start, as the Open command would.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orrelis-editor"));
    // The toolkit has taken its own options out of the arguments by now.
    QStringList arguments = QCoreApplication::arguments();
    const std::optional<orrelis::Language> language = orrelis::ChooseLanguage(TakeLanguageOption(arguments));
    if (!language || arguments.size() > 2) {
        if (!language)
            std::fprintf(stderr, "orrelis-editor: unknown language (use en or ru)\n");
        std::fputs(Usage, stderr);
        return 2;
    }
    QString missing;
    if (!orrelis::InstallLanguage(*language, &missing))
        std::fprintf(stderr, "orrelis-editor: warning: translation not found: %s\n", qPrintable(missing));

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
