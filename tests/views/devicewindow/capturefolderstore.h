#pragma once

#include "core/session/settingsstore.h"

#include <QString>
#include <QVariant>

// A settings hook that answers only the capture folder, installed while it lives.
class CaptureFolderStore : public lmc::SettingsStore
{
public:
    CaptureFolderStore() { lmc::installSettingsStore(this); }
    ~CaptureFolderStore() override { lmc::installSettingsStore(nullptr); }

    QString folder;

    QString configuredAdbPath() const override { return QString(); }
    QVariant newSetting(const QString &, const QVariant &defaultValue) const override
    {
        return defaultValue;
    }
    bool setNewSetting(const QString &, const QVariant &) override { return false; }
    QString captureFolder() override { return folder; }
};
