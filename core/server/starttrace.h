#pragma once

#include <QString>

#include <functional>

namespace lmc {

// Milestones of one phone's start, in the order a start passes them. A tool that wants to see
// where a mass start spends its time installs a sink; without one, marking costs an atomic load.
enum class StartPhase {
    Requested, // the session handed the start to its server (GUI thread)
    Permitted, // the server took one of the process-wide start permits
    Pushed, // the server file is on the phone
    Tunnelled, // the reverse or forward tunnel is registered in adb
    Launched, // the ADB server acknowledged the launch command
    Accepted, // the phone's video socket is here
    HeaderRead, // the device header was read
    Started, // both sockets are here; the start reports success
    Reported, // the session handled the report (GUI thread)
    FirstFrame, // the session handed its first picture to an observer (GUI thread)
    Failed, // the start ended without sockets
};

class StartTrace
{
public:
    // Called on the thread that reaches the milestone, with std::chrono::steady_clock in
    // milliseconds. Keep it short and thread-safe.
    using Sink = std::function<void(const QString &serial, StartPhase phase, qint64 steadyMs)>;

    // Any thread. An empty sink switches the trace off.
    static void setSink(Sink sink);
    static void mark(const QString &serial, StartPhase phase);
    static bool enabled();
    static const char *phaseName(StartPhase phase);
};

} // namespace lmc
