#include "batch/taskrecord.h"

namespace {

// The counter of a row state, or nullptr for codes that are counted nowhere.
int *counterOf(TaskRecord &record, int state)
{
    switch (state) {
    case TaskState::Waiting:
        return &record.waiting;
    case TaskState::Running:
        return &record.running;
    case TaskState::Succeeded:
        return &record.succeeded;
    case TaskState::PartiallyFailed:
    case TaskState::Failed:
        return &record.failed;
    case TaskState::Cancelled:
        return &record.cancelled;
    default:
        return nullptr;
    }
}

} // namespace

bool isFinalTaskState(int state)
{
    return state >= TaskState::Succeeded && state <= TaskState::Cancelled;
}

void TaskRecord::reindex()
{
    deviceIndex.clear();
    waiting = running = succeeded = failed = cancelled = 0;
    for (int row = 0; row < devices.size(); ++row) {
        deviceIndex.insert(devices.at(row).serial, row);
        if (int *counter = counterOf(*this, devices.at(row).state)) {
            ++*counter;
        }
    }
}

void TaskRecord::setRowState(int row, int newState)
{
    TaskDeviceResult &device = devices[row];
    if (int *counter = counterOf(*this, device.state)) {
        --*counter;
    }
    device.state = newState;
    if (int *counter = counterOf(*this, newState)) {
        ++*counter;
    }
}

int TaskRecord::derivedState() const
{
    const int rows = devices.size();
    if (running > 0) {
        return TaskState::Running;
    }
    if (waiting > 0) {
        return TaskState::Waiting;
    }
    if (failed > 0) {
        return succeeded > 0 ? TaskState::PartiallyFailed : TaskState::Failed;
    }
    if (rows > 0 && cancelled == rows) {
        return TaskState::Cancelled;
    }
    if (rows > 0 && succeeded == rows) {
        return TaskState::Succeeded;
    }
    if (succeeded > 0 && cancelled > 0 && succeeded + cancelled == rows) {
        return TaskState::PartiallyFailed;
    }
    return state;
}
