#pragma once

#include <QRect>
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

    // The rectangle saved under a window name or dialog geometry key; invalid when none was
    // saved. A store that keeps no rectangles reports none.
    virtual QRect savedWindowRect(const QString &key) const;
    // Stores the rectangle under the key and makes it durable. A store that keeps no rectangles
    // ignores it.
    virtual void saveWindowRect(const QString &key, const QRect &rect);

    // A free string of the group "UserStr", or "" when missing. The setter need not sync.
    virtual QString userString(const QString &key) const;
    virtual void setUserString(const QString &key, const QString &value);

    // The per-user data folder, where the program's own data files lie (made when missing;
    // the credential vault keeps its key in the folder "vault" there); empty when the store has
    // none, in which case callers keep their data in memory only and no credential can be
    // protected.
    virtual QString dataFolderPath() const { return QString(); }

    // Whether the wall's small windows take mouse and keyboard input for their phones.
    virtual bool smallWindowControl() const;
    // The wall's card width in pixels ("viewwidth").
    virtual int viewWidth();
    // The folder for screenshots and recordings, made when missing; empty when there is none.
    virtual QString captureFolder();
    // The nickname stored for a phone ("NickName" of the serial's group), or
    // kDefaultDeviceNickName when none is stored.
    virtual QString deviceNickName(const QString &serial);
};

// What readers get from a store that does not keep a value, or when no store is installed.
constexpr bool kDefaultSmallWindowControl = false;
constexpr int kDefaultViewWidth = 200;
constexpr const char kDefaultDeviceNickName[] = "Phone";

// A stored switch: a bool, a number (not 0 is true) or the text "true", "false", "1" or "0" in
// any case; anything else (a damaged value, or none) gives the fallback.
bool settingFlag(const QVariant &value, bool fallback);
// A switch of the "newsetting" group read through settingFlag; the fallback without a store.
bool storedNewSettingFlag(const QString &key, bool fallback);

// Installs the process-wide store (not owned). Pass nullptr to remove it.
void installSettingsStore(SettingsStore *store);

// The installed store, or nullptr.
SettingsStore *settingsStore();

// The same calls on the installed store; with none, reads give an invalid rectangle or "" and
// writes do nothing.
QRect storedWindowRect(const QString &key);
void storeWindowRect(const QString &key, const QRect &rect);
QString storedUserString(const QString &key);
void storeUserString(const QString &key, const QString &value);

// The same reads on the installed store, with the defaults above (and an empty capture folder)
// when none is installed.
bool storedSmallWindowControl();
int storedViewWidth();
QString storedCaptureFolder();
QString storedDeviceNickName(const QString &serial);

} // namespace lmc
