// gpdata.db, the stored group names (an INI file), as the group store reads it.
#include "fuzzsupport.h"
#include "roster/devicelist.h"
#include "roster/groupmanager.h"

namespace {
fuzz::ScratchFolder *scratch = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceMessages();
    scratch = new fuzz::ScratchFolder;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = scratch->write(QStringLiteral("gpdata.db"), data, size);
    {
        DeviceList list(scratch->path + QStringLiteral("/dlist.db"));
        GroupManager groups(&list, path, nullptr);
        const QStringList names = groups.groupNames();
        if (!names.isEmpty())
            groups.renameGroup(names.first(), names.first() + QStringLiteral("x"));
        groups.addGroup(QStringLiteral("group"));
    }
    scratch->clear();
    return 0;
}
