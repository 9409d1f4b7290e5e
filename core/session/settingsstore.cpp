#include "core/session/settingsstore.h"

#include <atomic>

namespace lmc {

namespace {
std::atomic<SettingsStore *> installedStore {nullptr};
}

void installSettingsStore(SettingsStore *store)
{
    installedStore.store(store);
}

SettingsStore *settingsStore()
{
    return installedStore.load();
}

bool settingFlag(const QVariant &value, bool fallback)
{
    switch (value.userType()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toLongLong() != 0;
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
            || text == QLatin1String("1"))
            return true;
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0
            || text == QLatin1String("0"))
            return false;
        return fallback;
    }
    default:
        return fallback;
    }
}

bool storedNewSettingFlag(const QString &key, bool fallback)
{
    SettingsStore *store = settingsStore();
    return store ? settingFlag(store->newSetting(key, fallback), fallback) : fallback;
}

QRect SettingsStore::savedWindowRect(const QString &) const
{
    return QRect();
}

void SettingsStore::saveWindowRect(const QString &, const QRect &) { }

QString SettingsStore::userString(const QString &) const
{
    return QString();
}

void SettingsStore::setUserString(const QString &, const QString &) { }

bool SettingsStore::smallWindowControl() const
{
    return kDefaultSmallWindowControl;
}

int SettingsStore::viewWidth()
{
    return kDefaultViewWidth;
}

QString SettingsStore::captureFolder()
{
    return QString();
}

QString SettingsStore::deviceNickName(const QString &)
{
    return QString::fromLatin1(kDefaultDeviceNickName);
}

QRect storedWindowRect(const QString &key)
{
    SettingsStore *store = settingsStore();
    return store ? store->savedWindowRect(key) : QRect();
}

void storeWindowRect(const QString &key, const QRect &rect)
{
    if (SettingsStore *store = settingsStore()) {
        store->saveWindowRect(key, rect);
    }
}

QString storedUserString(const QString &key)
{
    SettingsStore *store = settingsStore();
    return store ? store->userString(key) : QString();
}

void storeUserString(const QString &key, const QString &value)
{
    if (SettingsStore *store = settingsStore()) {
        store->setUserString(key, value);
    }
}

bool storedSmallWindowControl()
{
    SettingsStore *store = settingsStore();
    return store ? store->smallWindowControl() : kDefaultSmallWindowControl;
}

int storedViewWidth()
{
    SettingsStore *store = settingsStore();
    return store ? store->viewWidth() : kDefaultViewWidth;
}

QString storedCaptureFolder()
{
    SettingsStore *store = settingsStore();
    return store ? store->captureFolder() : QString();
}

QString storedDeviceNickName(const QString &serial)
{
    SettingsStore *store = settingsStore();
    return store ? store->deviceNickName(serial) : QString::fromLatin1(kDefaultDeviceNickName);
}

} // namespace lmc
