// dlist.db, the stored device roster, as the program loads it at start.
#include "fuzzsupport.h"
#include "roster/devicelist.h"

#include <QMutexLocker>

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
    const QString path = scratch->write(QStringLiteral("dlist.db"), data, size);
    {
        DeviceList list(path);
        list.load();
        const QVector<DeviceRecord> records = list.snapshot();
        QStringList online;
        for (const DeviceRecord &record : records)
            online << record.serial;
        // What a poll does next with a loaded roster: mark the absent offline and save.
        if (!online.isEmpty())
            online.removeLast();
        list.markOfflineExcept(online);
        QMutexLocker locker(&list.mutex());
        list.save();
    }
    scratch->clear();
    return 0;
}
