#pragma once

#include "core/session/settingsstore.h"

// The program's settings for a tool that must not change them: every read goes to the store
// underneath (the program's Config), every write is refused or dropped.
class ReadOnlySettings : public lmc::SettingsStore
{
public:
    explicit ReadOnlySettings(lmc::SettingsStore *store)
        : m_store(store)
    { }

    QString configuredAdbPath() const override { return m_store->configuredAdbPath(); }
    QVariant newSetting(const QString &key, const QVariant &defaultValue) const override
    {
        return m_store->newSetting(key, defaultValue);
    }
    bool setNewSetting(const QString &, const QVariant &) override { return false; }
    QRect savedWindowRect(const QString &key) const override
    {
        return m_store->savedWindowRect(key);
    }
    void saveWindowRect(const QString &, const QRect &) override { }
    QString userString(const QString &key) const override { return m_store->userString(key); }
    void setUserString(const QString &, const QString &) override { }
    QString dataFolderPath() const override { return m_store->dataFolderPath(); }
    bool smallWindowControl() const override { return m_store->smallWindowControl(); }
    int viewWidth() override { return m_store->viewWidth(); }
    QString captureFolder() override { return m_store->captureFolder(); }
    QString deviceNickName(const QString &serial) override
    {
        return m_store->deviceNickName(serial);
    }

private:
    lmc::SettingsStore *m_store;
};
