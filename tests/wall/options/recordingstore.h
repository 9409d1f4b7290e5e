#pragma once

#include "core/session/settingsstore.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QVariantMap>

// The settings hook in memory, writing down every store of the group "newsetting" as
// "key=value", installed while it lives.
class RecordingStore : public lmc::SettingsStore
{
public:
    RecordingStore() { lmc::installSettingsStore(this); }
    ~RecordingStore() override { lmc::installSettingsStore(nullptr); }

    QVariantMap values;
    QStringList writes;
    int cardWidth = lmc::kDefaultViewWidth;
    bool refuseWrites = false;

    // The stores of one key, in order.
    QStringList writesOf(const QString &key) const
    {
        return writes.filter(QRegularExpression(QLatin1Char('^') + key + QLatin1Char('=')));
    }

    QString configuredAdbPath() const override { return {}; }
    QVariant newSetting(const QString &key, const QVariant &defaultValue) const override
    {
        return values.value(key, defaultValue);
    }
    bool setNewSetting(const QString &key, const QVariant &value) override
    {
        if (refuseWrites)
            return false;
        values.insert(key, value);
        writes.append(key + QLatin1Char('=') + value.toString());
        return true;
    }
    int viewWidth() override { return cardWidth; }

    QHash<QString, QString> nickNames;
    QString deviceNickName(const QString &serial) override
    {
        return nickNames.value(serial, QString::fromLatin1(lmc::kDefaultDeviceNickName));
    }
};
