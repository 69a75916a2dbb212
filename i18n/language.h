#pragma once

#include <QString>
#include <QStringList>

namespace i18n {

/// The languages the programs speak: English, in which their texts are written, and Simplified
/// Chinese from the translation embedded in them.
enum class Language { English, Chinese };

/// The language for the user's interface languages, most preferred first (as
/// `QLocale::uiLanguages()` lists them): Chinese when a Chinese one comes before any English one
/// (or the C locale), English otherwise. Languages we have no translation for are passed over.
Language LanguageFor(const QStringList& uiLanguages);

/// The folder Qt's own translations are installed in.
QString QtTranslationsFolder();

/// Which translations `UseLanguage` found and installed.
struct Installed {
    bool ownTexts = false;  // the programs' own texts
    bool qtTexts = false;   // Qt's dialogs and buttons ("qtbase_zh_CN.qm")
};

/// Makes the running application speak `language`: the programs' own texts from the embedded
/// translation and Qt's dialogs from "qtbase_zh_CN.qm" in `qtTranslationsFolder`. Whatever is
/// missing stays English. Replaces the translators of an earlier call.
Installed UseLanguage(Language language, const QString& qtTranslationsFolder);

/// Start-up: the language of the system locale, with Qt's translations from Qt's own folder.
/// Call it once the application object exists.
Installed UseSystemLanguage();

}  // namespace i18n
