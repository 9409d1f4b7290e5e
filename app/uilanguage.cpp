#include "app/uilanguage.h"

#include "app/config.h"
#include "resources/resources.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

const QString settingKey = QStringLiteral("uiLanguage");
const QString systemCode = QStringLiteral("system");
const QString chineseCode = QStringLiteral("zh_CN");
const QString englishCode = QStringLiteral("en_US");
const QString vietnameseCode = QStringLiteral("vi_VN");

struct DisplayName
{
    const char *code;
    const char *name;
};

const DisplayName displayNames[] = {
    {"system", QT_TRANSLATE_NOOP("VantuLanguage", "跟随系统")},
    {"zh_CN", QT_TRANSLATE_NOOP("VantuLanguage", "简体中文")},
    {"en_US", QT_TRANSLATE_NOOP("VantuLanguage", "English")},
    {"vi_VN", QT_TRANSLATE_NOOP("VantuLanguage", "Tiếng Việt")},
};

// The one translator of the process, never deleted.
QTranslator &appTranslator()
{
    static QTranslator *const translator = new QTranslator;
    return *translator;
}

// The translator of Qt's own texts (standard buttons, line-edit menus), never deleted.
QTranslator &qtTranslator()
{
    static QTranslator *const translator = new QTranslator;
    return *translator;
}

// The last translator installed is searched first; removing it first keeps it listed once.
void putInFront(QTranslator &translator)
{
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::installTranslator(&translator);
}

} // namespace

QStringList supportedUiLanguages()
{
    return {systemCode, chineseCode, englishCode, vietnameseCode};
}

bool isSupportedUiLanguage(const QString &code)
{
    return code == chineseCode || code == englishCode || code == vietnameseCode;
}

QString getUiLanguageSetting()
{
    const QString stored =
        Config::instance()->newSetting(settingKey, systemCode).toString().trimmed();
    return stored.isEmpty() ? systemCode : stored;
}

bool setUiLanguageSetting(const QString &code)
{
    const QString stored = supportedUiLanguages().contains(code) ? code : systemCode;
    return Config::instance()->setNewSetting(settingKey, stored);
}

QString uiLanguageDisplayName(const QString &code)
{
    const char *name = displayNames[2].name;
    for (const DisplayName &entry : displayNames) {
        if (code == QLatin1String(entry.code)) {
            name = entry.name;
        }
    }
    return QCoreApplication::translate("VantuLanguage", name);
}

QString systemUiLanguage()
{
    switch (QLocale::system().language()) {
    case QLocale::Chinese:
        return chineseCode;
    case QLocale::Vietnamese:
        return vietnameseCode;
    default:
        return englishCode;
    }
}

QString effectiveUiLanguage()
{
    const QString setting = getUiLanguageSetting();
    if (setting == systemCode) {
        return systemUiLanguage();
    }
    return isSupportedUiLanguage(setting) ? setting : chineseCode;
}

bool installAppTranslator(QCoreApplication *app, const QString &catalogueFolder)
{
    if (!app) {
        return false;
    }
    initVantuResources();
    QTranslator &translator = appTranslator();
    QString language = effectiveUiLanguage();
    bool loaded = translator.load(catalogueFolder + language + QStringLiteral(".qm"));
    if (!loaded && language != chineseCode) {
        language = chineseCode;
        loaded = translator.load(catalogueFolder + language + QStringLiteral(".qm"));
    }
    // Qt's texts first, so the program's own catalogue is searched before them.
    installQtTranslator(app, language);
    if (loaded) {
        putInFront(translator);
    }
    qInfo().noquote() << QStringLiteral("[i18n] language=%1 loaded=%2")
                             .arg(language,
                                  loaded ? QStringLiteral("true") : QStringLiteral("false"));
    return loaded;
}

QString qtTranslationsFolder()
{
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
}

bool installQtTranslator(QCoreApplication *app, const QString &language, const QString &folder)
{
    if (!app) {
        return false;
    }
    QTranslator &translator = qtTranslator();
    QCoreApplication::removeTranslator(&translator);
    // "zh_CN" finds qtbase_zh_CN.qm, "en_US" qtbase_en.qm; a language Qt has no catalogue for
    // keeps Qt's English texts.
    if (!translator.load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                         folder)) {
        return false;
    }
    QCoreApplication::installTranslator(&translator);
    return true;
}
