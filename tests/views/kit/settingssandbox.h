#pragma once

#include <QScopedPointer>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

class Config;

// The program's real settings over a home and data folder of their own: sets HOME and the XDG
// folders to a temporary folder, makes a Config there and installs it as the settings hook.
// Everything is put back when it goes. Tests read userdata.ini back from disk to check what was
// stored.
class SettingsSandbox
{
public:
    SettingsSandbox();
    ~SettingsSandbox();

    bool isValid() const { return root.isValid(); }
    Config &config() { return *settings; }
    QString home() const;
    QString configFolder() const;
    QString userIni() const;

    // A key of userdata.ini as the file on disk holds it now ("group/key").
    QVariant readBack(const QString &key) const;
    // The same for the group "newsetting".
    QVariant readBackNewSetting(const QString &key) const;

private:
    QTemporaryDir root;
    QByteArray oldHome;
    QByteArray oldDataHome;
    QByteArray oldConfigHome;
    QScopedPointer<Config> settings;
};
