#include "settingssandbox.h"

#include "app/config.h"
#include "core/session/settingsstore.h"

#include <QDir>
#include <QSettings>

SettingsSandbox::SettingsSandbox()
    : oldHome(qgetenv("HOME"))
    , oldDataHome(qgetenv("XDG_DATA_HOME"))
    , oldConfigHome(qgetenv("XDG_CONFIG_HOME"))
{
    QDir().mkpath(home());
    qputenv("HOME", home().toUtf8());
    qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("xdgconfig")).toUtf8());
    settings.reset(new Config);
    lmc::installSettingsStore(settings.data());
}

SettingsSandbox::~SettingsSandbox()
{
    lmc::installSettingsStore(nullptr);
    settings.reset();
    auto restore = [](const char *name, const QByteArray &value) {
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    };
    restore("HOME", oldHome);
    restore("XDG_DATA_HOME", oldDataHome);
    restore("XDG_CONFIG_HOME", oldConfigHome);
}

QString SettingsSandbox::home() const
{
    return root.filePath(QStringLiteral("home"));
}

QString SettingsSandbox::configFolder() const
{
    return Config::configDirPath();
}

QString SettingsSandbox::userIni() const
{
    return configFolder() + QStringLiteral("/userdata.ini");
}

QVariant SettingsSandbox::readBack(const QString &key) const
{
    settings->flush();
    QSettings file(userIni(), QSettings::IniFormat);
    file.setIniCodec("UTF-8");
    return file.value(key);
}

QVariant SettingsSandbox::readBackNewSetting(const QString &key) const
{
    return readBack(QStringLiteral("newsetting/") + key);
}
