// task-history.json, read at start. Whatever loads must save and load again to the same tasks.
#include "batch/taskhistoryfile.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QVector<TaskRecord> tasks;
    if (!TaskHistoryFile::fromJson(fuzz::bytes(data, size), &tasks))
        return 0;
    QVector<TaskRecord> again;
    if (!TaskHistoryFile::fromJson(TaskHistoryFile::toJson(tasks), &again)
        || again.size() != tasks.size())
        __builtin_trap();
    return 0;
}
