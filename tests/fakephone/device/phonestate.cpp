#include "tests/fakephone/device/phonestate.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

namespace fakephone {

PhoneState::PhoneState(const QString &dir)
    : m_dir(dir)
{
    m_settings[QStringLiteral("system")].insert(QStringLiteral("show_touches"),
                                                QStringLiteral("0"));
    m_settings[QStringLiteral("system")].insert(QStringLiteral("screen_off_timeout"),
                                                QStringLiteral("60000"));
    m_settings[QStringLiteral("global")].insert(QStringLiteral("adb_enabled"), QStringLiteral("1"));
    m_settings[QStringLiteral("secure")].insert(QStringLiteral("android_id"),
                                                QStringLiteral("fa4e0000cafe0001"));
}

bool PhoneState::init(const QJsonObject &profile, QString *error)
{
    QDir root(m_dir);
    const QStringList folders = {QStringLiteral("fs/data/local/tmp"), QStringLiteral("fs/sdcard"),
                                 QStringLiteral("fs/system/bin"), QStringLiteral("fs/data/app")};
    for (const QString &folder : folders) {
        if (!root.mkpath(folder)) {
            *error = QStringLiteral("cannot create %1").arg(root.filePath(folder));
            return false;
        }
    }
    QSaveFile file(root.filePath(QStringLiteral("profile.json")));
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    file.write(QJsonDocument(profile).toJson());
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    saveSettings();
    setClipboard(QString());
    return true;
}

void PhoneState::appendLog(const QString &fileName, QJsonObject entry) const
{
    entry.insert(QStringLiteral("timeMs"), QDateTime::currentMSecsSinceEpoch());
    QFile file(m_dir + QLatin1Char('/') + fileName);
    if (!file.open(QIODevice::Append | QIODevice::Unbuffered)) {
        return;
    }
    // One write per line, so a reader never sees half of one.
    file.write(QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n');
}

QString PhoneState::normalizePath(const QString &path, const QString &cwd)
{
    const QString full = path.startsWith(QLatin1Char('/')) ? path : cwd + QLatin1Char('/') + path;
    QStringList parts;
    const QStringList pieces = full.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        if (piece == QLatin1String(".")) {
            continue;
        }
        if (piece == QLatin1String("..")) {
            if (!parts.isEmpty()) {
                parts.removeLast();
            }
            continue;
        }
        parts.append(piece);
    }
    return QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

QString PhoneState::localPath(const QString &phonePath) const
{
    return m_dir + QStringLiteral("/fs") + normalizePath(phonePath);
}

QString PhoneState::setting(const QString &table, const QString &key, bool *found) const
{
    const auto values = m_settings.value(table);
    *found = values.contains(key);
    return values.value(key);
}

void PhoneState::putSetting(const QString &table, const QString &key, const QString &value)
{
    m_settings[table].insert(key, value);
    saveSettings();
}

bool PhoneState::deleteSetting(const QString &table, const QString &key)
{
    const bool removed = m_settings[table].remove(key) > 0;
    saveSettings();
    return removed;
}

QMap<QString, QString> PhoneState::settings(const QString &table) const
{
    return m_settings.value(table);
}

void PhoneState::saveSettings() const
{
    QJsonObject tables;
    for (auto table = m_settings.cbegin(); table != m_settings.cend(); ++table) {
        QJsonObject values;
        for (auto it = table.value().cbegin(); it != table.value().cend(); ++it) {
            values.insert(it.key(), it.value());
        }
        tables.insert(table.key(), values);
    }
    QSaveFile file(m_dir + QStringLiteral("/settings.json"));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(tables).toJson());
        file.commit();
    }
}

void PhoneState::setClipboard(const QString &text)
{
    m_clipboard = text;
    QSaveFile file(m_dir + QStringLiteral("/clipboard.txt"));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(text.toUtf8());
        file.commit();
    }
}

static void savePackages(const QString &dir, const QStringList &packages)
{
    QSaveFile file(dir + QStringLiteral("/packages.txt"));
    if (file.open(QIODevice::WriteOnly)) {
        for (const QString &name : packages) {
            file.write(name.toUtf8() + '\n');
        }
        file.commit();
    }
}

void PhoneState::addUserPackage(const QString &name)
{
    if (!m_userPackages.contains(name)) {
        m_userPackages.append(name);
    }
    savePackages(m_dir, m_userPackages);
}

bool PhoneState::removeUserPackage(const QString &name)
{
    const bool removed = m_userPackages.removeAll(name) > 0;
    savePackages(m_dir, m_userPackages);
    return removed;
}

} // namespace fakephone
