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

} // namespace lmc
