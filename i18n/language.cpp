/*
 * Picks Chinese or English from the system's interface languages and swaps the application's
 * translators to match. At start-up the chosen language and Qt's own folder go to `UseLanguage`,
 * which removes the translators of an earlier call before it installs new ones. The application
 * object owns them and their shared object name finds them again, so no separate list is kept.
 */
#include "i18n/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace i18n {

namespace {

// Marks the translators installed here, so that a later call can take them back out.
const QString kTranslatorName = QStringLiteral("i18n::UseLanguage");
const QString kOwnTranslation = QStringLiteral(":/i18n/glyphkiln-rosterpen_zh_CN.qm");
const QString kQtTranslation = QStringLiteral("qtbase_zh_CN");

void RemoveEarlierTranslators(QCoreApplication& application) {
    const auto earlier =
        application.findChildren<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly);
    for (QTranslator* translator : earlier) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

bool Install(QCoreApplication& application, const QString& file, const QString& folder) {
    auto* translator = new QTranslator(&application);
    translator->setObjectName(kTranslatorName);
    // Loading comes first, as an empty translator cannot be installed. On failure it is deleted,
    // so that it does not linger as a child of the application.
    if (!translator->load(file, folder) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

}  // namespace

Language LanguageFor(const QStringList& uiLanguages) {
    for (const QString& name : uiLanguages) {
        // Keeps only the language part: both "zh-Hant-HK" and "zh_TW" become "zh", while "zu-ZA"
        // becomes "zu" and is passed over.
        const QString language = name.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
        if (language == u"zh") return Language::Chinese;
        if (language == u"en" || language == u"c" || language == u"posix") return Language::English;
    }
    return Language::English;
}

QString QtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

Installed UseLanguage(Language language, const QString& qtTranslationsFolder) {
    QCoreApplication* application = QCoreApplication::instance();
    Q_ASSERT(application);
    RemoveEarlierTranslators(*application);
    Installed installed;
    if (language == Language::English) return installed;
    installed.ownTexts = Install(*application, kOwnTranslation, QString());
    installed.qtTexts = Install(*application, kQtTranslation, qtTranslationsFolder);
    return installed;
}

Installed UseSystemLanguage() {
    return UseLanguage(LanguageFor(QLocale::system().uiLanguages()), QtTranslationsFolder());
}

}  // namespace i18n
