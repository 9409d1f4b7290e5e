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

} // namespace lmc
