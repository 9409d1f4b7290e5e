#include "app/terminationsignals.h"

#include "app/applog.h"

#include <QDebug>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};
constexpr int watchedSignals[] = {SIGINT, SIGTERM};

extern "C" void onTerminationSignal(int)
{
    const char byte = 1;
    // Nothing else is safe in a handler; a full pipe already holds a pending wake-up.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

void setHandler(int signal, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void()> onSignal, QObject *parent)
    : QObject(parent)
    , reaction(std::move(onSignal))
{
    if (signalPipe[0] >= 0) {
        qWarning() << "Termination signals are already routed";
        return;
    }
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning() << "Cannot make the termination signal pipe";
        signalPipe[0] = signalPipe[1] = -1;
        return;
    }
    notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &TerminationSignals::drain);
    for (const int signal : watchedSignals) {
        setHandler(signal, onTerminationSignal);
    }
    installed = true;
}

TerminationSignals::~TerminationSignals()
{
    if (!installed) {
        return;
    }
    for (const int signal : watchedSignals) {
        setHandler(signal, SIG_DFL);
    }
    delete notifier;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void TerminationSignals::drain()
{
    char bytes[16];
    bool received = false;
    while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
        received = true;
    }
    if (received && reaction) {
        qCDebug(lcApp) << "Termination signal received: shutting down";
        reaction();
    }
}
