#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// Turns SIGINT and SIGTERM into a call on the GUI thread: the handler only writes a byte to a
// pipe, whose read end a socket notifier watches. Every signal calls the reaction again; the
// reaction decides what a repeat means. One object per process.
class TerminationSignals : public QObject
{
public:
    explicit TerminationSignals(std::function<void()> reaction, QObject *parent = nullptr);
    // Restores the default handlers and closes the pipe.
    ~TerminationSignals() override;

    // False when the pipe or the handlers could not be set up (then the signals keep their
    // default effect).
    bool isInstalled() const { return installed; }

private:
    void drain();

    std::function<void()> reaction;
    QSocketNotifier *notifier = nullptr;
    bool installed = false;
};
