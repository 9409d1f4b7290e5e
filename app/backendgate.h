#pragma once

#include <QString>

#include <functional>

class BackendClient;

// The backend gate of start-up: reachability, the update check, the account session (or the
// sign-in dialog), the client registration and a forced or optional update. Its boxes and
// dialogs have no parent and are modal; texts are translated in the context "main".
class BackendGate
{
public:
    struct Outcome
    {
        bool proceed = false; // true: go on to the usage declaration
        int exitCode = 0; // when not proceeding
    };

    // stopRequested is asked between the steps: once it is true (a termination signal arrived
    // while a box or a call waited) the gate ends with code 0.
    BackendGate(BackendClient *client, std::function<bool()> stopRequested = {});

    Outcome run();

    // The machine's name as registered with the backend.
    static QString machineName();

private:
    Outcome stop(int exitCode) const { return {false, exitCode}; }
    bool stopping() const { return stopRequested && stopRequested(); }
    // Runs the sign-in dialog in sign-up or sign-in mode; true when accepted.
    bool signIn(bool registerMode);

    BackendClient *client;
    std::function<bool()> stopRequested;
};

// A critical box with one OK button and no parent.
void showCriticalBox(const QString &title, const QString &text);
