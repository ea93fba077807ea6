#include "ui/Main.h"
#include "orrelis/Version.h"
#include "ui/EditorApp.h"
#include "ui/EditorSettings.h"
#include "ui/FirstPaint.h"
#include "ui/Forms.h"
#include "ui/Language.h"
#include "ui/Recovery.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace {

// The editor's command line: the options, and one optional data file to open at start, as the Open
// command would. The help text comes from here, and the manual page from the help text, so a further
// option is one more addOption line below.
class CommandLine {
public:
    // Reads `arguments` with the texts of the help in the language installed now.
    explicit CommandLine(const QStringList& arguments)
        : help(parser.addHelpOption()), version(parser.addVersionOption()),
          language(QStringLiteral("language"),
                   QCoreApplication::translate(
                       "main", "язык интерфейса, en или ru (если не задан: ORRELIS_LANGUAGE, иначе ru)"),
                   QStringLiteral("en|ru")),
          gameFolder(QStringLiteral("game-folder"),
                     QCoreApplication::translate(
                         "main", "папка игры с 44001.txt, Stations.dat и Space, куда пишется 00749.bod (если "
                                 "у файла ресурсов нет своего 44001.txt; иначе выбранная в меню Файл, иначе "
                                 "папка программы)"),
                     QCoreApplication::translate("main", "папка")) {
        parser.setApplicationDescription(
            QCoreApplication::translate("main", "Редактор карты вселенной космической игры Orrelis."));
        parser.addOption(language);
        parser.addOption(gameFolder);
        const QString file = QCoreApplication::translate("main", "файл");
        parser.addPositionalArgument(
            file, QCoreApplication::translate("main", "файл ресурсов (*.obj), который открыть при запуске"),
            QStringLiteral("[%1]").arg(file));
        parsed = parser.parse(arguments);
    }

    // The language that the line asks for: --language, else ORRELIS_LANGUAGE, else Russian; nothing for a
    // name that is not a language of the editor.
    std::optional<orrelis::Language> AskedLanguage() const {
        if (!parser.isSet(language))
            return orrelis::ChooseLanguage(QString());
        const QString name = parser.value(language);
        return orrelis::ChooseLanguage(name.isNull() ? QString(QLatin1String("")) : name);
    }

    bool AsksForHelp() const { return parser.isSet(help) || parser.isSet(QStringLiteral("help-all")); }
    bool AsksForVersion() const { return parser.isSet(version); }
    bool HasUnknownOption() const { return !parser.unknownOptionNames().isEmpty(); }
    // Whether every option of the line that the editor does not know is one of the toolkit's own
    // (-platform, -style, …), which only the editor's application takes out of the arguments. Anything
    // else is a usage error at once, before a display is needed.
    static bool OnlyToolkitOptionsUnknown(const QStringList& arguments) {
        static const QStringList toolkit = {
            QStringLiteral("platform"),   QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
            QStringLiteral("plugin"),     QStringLiteral("qmljsdebugger"),     QStringLiteral("qwindowgeometry"),
            QStringLiteral("geometry"),   QStringLiteral("qwindowtitle"),      QStringLiteral("title"),
            QStringLiteral("qwindowicon"), QStringLiteral("icon"),             QStringLiteral("reverse"),
            QStringLiteral("session"),    QStringLiteral("style"),             QStringLiteral("stylesheet"),
            QStringLiteral("widgetcount"), QStringLiteral("display"),          QStringLiteral("name"),
            QStringLiteral("nograb"),     QStringLiteral("dograb"),            QStringLiteral("sync")};
        static const QStringList own = {QStringLiteral("h"),         QStringLiteral("?"),
                                        QStringLiteral("help"),      QStringLiteral("help-all"),
                                        QStringLiteral("v"),         QStringLiteral("version"),
                                        QStringLiteral("language"),  QStringLiteral("game-folder")};
        for (const QString& argument : arguments.mid(1)) {
            if (argument == QLatin1String("--"))
                break;
            if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-"))
                continue;
            QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
            name = name.left(name.indexOf(QLatin1Char('=')));
            if (!toolkit.contains(name) && !own.contains(name))
                return false;
        }
        return true;
    }
    bool IsValid() const {
        return parsed && parser.positionalArguments().size() <= 1 && AskedLanguage() && GameFolderFound();
    }
    bool GameFolderFound() const { return !parser.isSet(gameFolder) || QFileInfo(GameFolder()).isDir(); }
    // The game folder of --game-folder; empty when the line names none.
    QString GameFolder() const { return parser.isSet(gameFolder) ? parser.value(gameFolder) : QString(); }
    QString DataFile() const {
        return parser.positionalArguments().isEmpty() ? QString() : parser.positionalArguments().first();
    }

    // Help and version go to standard output with exit status 0, as GNU programs answer them.
    int Answer() const {
        const QString text = AsksForHelp() ? parser.helpText()
                                           : QStringLiteral("%1 %2\n%3\n%4\n")
                                                 .arg(QCoreApplication::applicationName(),
                                                      QCoreApplication::applicationVersion(),
                                                      QString::fromUtf8(orrelis::CopyrightNotice),
                                                      QString::fromUtf8(orrelis::LicenceNotice));
        std::fputs(text.toLocal8Bit().constData(), stdout);
        return 0;
    }

    // A usage error: the reason and the help text on standard error, exit status 2.
    int UsageError() const {
        QString reason = parser.errorText();
        if (parsed && !AskedLanguage())
            reason = QStringLiteral("unknown language (use en or ru)");
        else if (parsed && !GameFolderFound())
            reason = QCoreApplication::translate("main", "папка игры не найдена: ") + GameFolder();
        else if (parsed)
            reason = QCoreApplication::translate("main", "можно открыть только один файл ресурсов");
        std::fprintf(stderr, "%s: %s\n%s", qPrintable(QCoreApplication::applicationName()),
                     reason.toLocal8Bit().constData(), parser.helpText().toLocal8Bit().constData());
        return 2;
    }

private:
    QCommandLineParser parser;
    QCommandLineOption help;
    QCommandLineOption version;
    QCommandLineOption language;
    QCommandLineOption gameFolder;
    bool parsed = false;
};

// Installs the language that `arguments` ask for, so that the help and the windows made afterwards speak
// it; `missing` names a translation that could not be loaded.
void InstallAskedLanguage(const QStringList& arguments, QString* missing) {
    if (const std::optional<orrelis::Language> language = CommandLine(arguments).AskedLanguage())
        orrelis::InstallLanguage(*language, missing);
}

// The folder that the user named: --game-folder for this run, else the one chosen in an earlier run (a
// remembered folder that is gone is passed over with a warning).
QString ChosenGameFolder(const CommandLine& line) {
    if (!line.GameFolder().isEmpty())
        return line.GameFolder();
    const QString remembered = orrelis::EditorSettings().GameFolder();
    if (remembered.isEmpty() || QFileInfo(remembered).isDir())
        return remembered;
    std::fprintf(stderr, "orrelis-editor: warning: the game folder %s is gone; using the program's folder\n",
                 qPrintable(QDir::toNativeSeparators(remembered)));
    return {};
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("orrelis-editor"));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(orrelis::ProjectVersion));
    {
        // Help, version and a usage error need no display: a core application answers them before the
        // window system starts. An unknown option may be one of the toolkit's own (-platform, -style),
        // which only the editor's application takes out of the arguments: that line is read again below.
        QCoreApplication core(argc, argv);
        InstallAskedLanguage(QCoreApplication::arguments(), nullptr);
        const CommandLine line(QCoreApplication::arguments());
        if (line.AsksForHelp() || line.AsksForVersion())
            return line.Answer();
        if (!line.IsValid() &&
            !(line.HasUnknownOption() && CommandLine::OnlyToolkitOptionsUnknown(QCoreApplication::arguments())))
            return line.UsageError();
    }

    QApplication application(argc, argv);
    QString missing;
    InstallAskedLanguage(QCoreApplication::arguments(), &missing);
    const CommandLine line(QCoreApplication::arguments());
    if (!line.IsValid())
        return line.UsageError();
    if (!missing.isEmpty())
        std::fprintf(stderr, "orrelis-editor: warning: translation not found: %s\n", qPrintable(missing));

    orrelis::EditorApp app(QCoreApplication::applicationDirPath());
    const QString dataFile = line.DataFile().isEmpty() ? QString() : QFileInfo(line.DataFile()).absoluteFilePath();
    app.SetChosenGameFolder(ChosenGameFolder(line), dataFile);
    std::unique_ptr<orrelis::Forms> forms = orrelis::CreateForms(app);
    if (!forms)
        return 1;
    orrelis::Recovery recovery(app);
    forms->MainForm->RestoreWindowState();
    orrelis::ExitAfterFirstPaint::WatchIfAsked(*forms->MainForm);
    forms->MainForm->show();
    recovery.OpenAtStart(*forms->MainForm, dataFile);
    const int result = QApplication::exec();
    // The window closed once the changes were saved or given up: nothing is left to recover.
    recovery.Finish();
    delete forms->MainForm;
    return result;
}
