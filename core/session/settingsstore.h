#pragma once

#include <QString>
#include <QVariant>

namespace lmc {

// The part of the program's settings that the lower layers (core, views, roster, widget kit)
// read and write. The application installs its settings object at start-up; until then, and in
// tests that install none, readers get the defaults they pass and writes report failure.
class SettingsStore
{
public:
    virtual ~SettingsStore() = default;

    // The adb program as the user configured it, trimmed; empty when not configured.
    virtual QString configuredAdbPath() const = 0;

    // A value of the "newsetting" group, or defaultValue when missing.
    virtual QVariant newSetting(const QString &key, const QVariant &defaultValue) const = 0;

    // Stores a value of the "newsetting" group and makes it durable; false when it could not be.
    virtual bool setNewSetting(const QString &key, const QVariant &value) = 0;

    // --- Backend client ---
    // The program's per-user data folder (the credential vault keeps its key in the folder
    // "vault" there); empty when the store has none, and then no credential can be protected.
    virtual QString dataFolderPath() const { return QString(); }
};

// Installs the process-wide store (not owned). Pass nullptr to remove it.
void installSettingsStore(SettingsStore *store);

// The installed store, or nullptr.
SettingsStore *settingsStore();

} // namespace lmc
