#include "ui/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace orrelis {

namespace {

// The application owns the translators in place under this name, so that a second InstallLanguage finds
// them and takes them out again.
const QString TranslatorName = QStringLiteral("orrelis-language");

bool Load(const QString& name, const QString& folder, QString* missing) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    translator->setObjectName(TranslatorName);
    if (!translator->load(name, folder)) {
        delete translator;
        if (missing)
            *missing = folder + QLatin1Char('/') + name + QStringLiteral(".qm");
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace

std::optional<Language> ParseLanguage(const QString& name) {
    const QString key = name.trimmed().toLower();
    if (key == QLatin1String("ru"))
        return Language::Russian;
    if (key == QLatin1String("en"))
        return Language::English;
    return std::nullopt;
}

std::optional<Language> ChooseLanguage(const QString& option) {
    if (!option.isNull())
        return ParseLanguage(option);
    const QString variable = qEnvironmentVariable("ORRELIS_LANGUAGE");
    if (!variable.isEmpty())
        return ParseLanguage(variable);
    return Language::Russian;
}

QLocale InterfaceLocale() {
    return QLocale(QCoreApplication::translate("orrelis::Language", "ru", "name of the interface's locale"));
}

bool InstallLanguage(Language language, QString* missing) {
    const auto installed = QCoreApplication::instance()->findChildren<QTranslator*>(TranslatorName);
    for (QTranslator* translator : installed) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    const bool loaded =
        language == Language::English
            ? Load(QStringLiteral("orrelis-editor_en"), QStringLiteral(":/i18n"), missing)
            : Load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath), missing);
    QLocale::setDefault(InterfaceLocale());
    return loaded;
}

} // namespace orrelis
