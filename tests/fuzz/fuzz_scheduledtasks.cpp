// scheduled-tasks.json, loaded by the scheduled-task window and checked every second.
#include "batch/scheduledtasklist.h"
#include "fuzzsupport.h"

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
    const QString path = scratch->write(QStringLiteral("scheduled-tasks.json"), data, size);
    {
        const QDateTime now(QDate(2026, 12, 26), QTime(16, 0));
        ScheduledTaskList list(path, [now] { return now; });
        for (int row = 0; row < list.count(); ++row)
            list.runOf(row);
        list.checkDue([](const ScheduledRun &) {});
    }
    scratch->clear();
    return 0;
}
