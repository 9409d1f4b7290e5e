#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>

namespace fakephone {

// The phone's state folder, which tests read:
//   profile.json    the phone's properties
//   services.log    every stream the host opened (JSON lines)
//   shell.log       every shell command received (JSON lines, "command")
//   pushes.log      every file received through sync SEND ("path", "mode" as sent, "mtime", ...)
//   installs.log    every pm install ("path", "options", "package", "ok", "output")
//   input.log       every input / am / screencap / reboot request ("args")
//   launches.log    every device-side server launch ("classpath", "args", "options", ...)
//   control.log     every control message from the PC ("type", decoded fields, "hex")
//   events.log      device-side server events (connections, packets, faults, stops)
//   settings.json   the settings table; clipboard.txt the clipboard; packages.txt user packages
//   fs/             the phone's files: a phone path /a/b is fs/a/b, its mode the file's mode
// Every log line carries "timeMs", milliseconds since the epoch.
class PhoneState
{
public:
    explicit PhoneState(const QString &dir);

    bool init(const QJsonObject &profile, QString *error);
    QString dir() const { return m_dir; }

    void appendLog(const QString &fileName, QJsonObject entry) const;

    // Resolves a phone path against the working folder: "." and ".." are applied, and never
    // lead above "/". Returns an absolute phone path.
    static QString normalizePath(const QString &path, const QString &cwd = QStringLiteral("/"));
    // The local file that holds the phone path (which is normalised first).
    QString localPath(const QString &phonePath) const;

    QString setting(const QString &table, const QString &key, bool *found) const;
    void putSetting(const QString &table, const QString &key, const QString &value);
    bool deleteSetting(const QString &table, const QString &key);
    QMap<QString, QString> settings(const QString &table) const;

    QString clipboard() const { return m_clipboard; }
    void setClipboard(const QString &text);

    QStringList userPackages() const { return m_userPackages; }
    void addUserPackage(const QString &name);
    bool removeUserPackage(const QString &name);

    QSize overrideSize() const { return m_overrideSize; }
    void setOverrideSize(const QSize &size) { m_overrideSize = size; }

private:
    void saveSettings() const;

    QString m_dir;
    QMap<QString, QMap<QString, QString>> m_settings;
    QString m_clipboard;
    QStringList m_userPackages;
    QSize m_overrideSize;
};

} // namespace fakephone
