#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

// The language of the user interface. The choice is the setting "uiLanguage" of the group
// "newsetting" ("system" follows the operating system) and takes effect at the next start, when
// installAppTranslator loads the matching catalogue of the resource bundle.

// "system", "zh_CN", "en_US", "vi_VN", in this order.
QStringList supportedUiLanguages();

// True for "zh_CN", "en_US" and "vi_VN" (not for "system").
bool isSupportedUiLanguage(const QString &code);

// The stored choice, trimmed; "system" when missing or empty.
QString getUiLanguageSetting();

// Stores the choice (synced); anything but the four codes (case-sensitive) is stored as "system".
// False when it could not be stored.
bool setUiLanguageSetting(const QString &code);

// The translated display name of a code; unknown codes give the name of English.
QString uiLanguageDisplayName(const QString &code);

// The operating system's language: Chinese gives "zh_CN", Vietnamese "vi_VN", anything else
// "en_US".
QString systemUiLanguage();

// The language in effect: "system" follows systemUiLanguage, a supported code is itself, anything
// else gives "zh_CN".
QString effectiveUiLanguage();

// Loads the effective language's catalogue from catalogueFolder (falling back to the Chinese
// one), installs it on the application together with Qt's own catalogue of that language
// (installQtTranslator) and logs "[i18n] language=... loaded=...". True when the program's
// catalogue was loaded; false without an application.
bool installAppTranslator(QCoreApplication *app,
                          const QString &catalogueFolder = QStringLiteral(":/i18n/"));

// The folder of the system's Qt catalogues (qtbase_*.qm).
QString qtTranslationsFolder();

// Installs Qt's own catalogue ("qtbase") for language from folder in place of an earlier one, so
// that Qt's standard buttons and menus follow the interface language. False, with nothing
// installed, when Qt has no catalogue for the language there or without an application.
bool installQtTranslator(QCoreApplication *app, const QString &language,
                         const QString &folder = qtTranslationsFolder());
