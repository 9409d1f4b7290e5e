#include "resources/resources.h"

#include <QtGlobal>

#include <mutex>

static void registerBundle()
{
    Q_INIT_RESOURCE(vantu);
}

void initVantuResources()
{
    static std::once_flag once;
    std::call_once(once, registerBundle);
}
