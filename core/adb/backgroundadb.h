#pragma once

#include <QString>
#include <QStringList>

namespace lmc {

// Runs adb commands whose outcome nobody waits for (tunnel removals, the show-touches switch)
// on a thread of its own, so that starting the child process never holds the caller's thread:
// a fork of this process takes long enough, under load, to be felt on the GUI thread. Tunnel
// commands (AdbClient::isTunnelCommand) start no process at all: a few threads of their own
// speak them to the ADB server.
// One thread for the process, started on first use while the application object exists; the
// processes still running when the application object is destroyed are stopped and freed with
// it. Without an application object (or after it), a command is started detached on the
// calling thread and not watched. Any thread.
class BackgroundAdb
{
public:
    // Commands handed over and not yet ended at most; beyond that a command is refused.
    static constexpr int kMaxCommands = 512;
    // Tunnel commands spoken to the ADB server at once.
    static constexpr int kTunnelThreads = 4;

    // Starts adb with "-s" serial (when the serial is not empty) and then args; false when it
    // was refused (too many commands) or could not be started detached.
    static bool run(const QString &serial, const QStringList &args);

    // Commands handed over whose process has not ended yet.
    static int pendingCount();
};

} // namespace lmc
