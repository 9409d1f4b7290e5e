#pragma once

#include "core/session/settingsstore.h"

#include <QList>
#include <QPair>
#include <QVariantMap>

// A settings store in memory that records every write, installed for its lifetime.
class MemorySettings : public lmc::SettingsStore
{
public:
    MemorySettings() { lmc::installSettingsStore(this); }
    ~MemorySettings() override { lmc::installSettingsStore(nullptr); }

    QVariantMap newSettings;
    QMap<QString, QString> userStrings;
    QList<QPair<QString, QVariant>> writes;

    QString configuredAdbPath() const override { return {}; }
    QVariant newSetting(const QString &key, const QVariant &defaultValue) const override
    {
        return newSettings.value(key, defaultValue);
    }
    bool setNewSetting(const QString &key, const QVariant &value) override
    {
        writes.append({key, value});
        newSettings.insert(key, value);
        return true;
    }
    QString userString(const QString &key) const override { return userStrings.value(key); }
    void setUserString(const QString &key, const QString &value) override
    {
        writes.append({key, value});
        userStrings.insert(key, value);
    }
};
