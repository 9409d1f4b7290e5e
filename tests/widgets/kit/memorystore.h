#pragma once

#include "core/session/settingsstore.h"

#include <QHash>
#include <QRect>
#include <QVariantMap>

// The settings hook in memory, for the kit's tests.
class MemoryStore : public lmc::SettingsStore
{
public:
    QVariantMap values;
    QHash<QString, QRect> rects;
    QHash<QString, QString> strings;
    int rectWrites = 0;

    QString configuredAdbPath() const override { return {}; }
    QVariant newSetting(const QString &key, const QVariant &defaultValue) const override
    {
        return values.value(key, defaultValue);
    }
    bool setNewSetting(const QString &key, const QVariant &value) override
    {
        values.insert(key, value);
        return true;
    }
    QRect savedWindowRect(const QString &key) const override { return rects.value(key); }
    void saveWindowRect(const QString &key, const QRect &rect) override
    {
        ++rectWrites;
        rects.insert(key, rect);
    }
    QString userString(const QString &key) const override { return strings.value(key); }
    void setUserString(const QString &key, const QString &value) override
    {
        strings.insert(key, value);
    }
};
