#pragma once

#include <QJsonObject>
#include <QObject>

#include <functional>

class BackendClient;

// What the running program does when the heartbeat needs the user: a sign-in after the client
// token was finally refused, and a forced update. Both are connected queued (see connectTo), so
// that their dialogs run from the main loop and not inside a beat that may itself be nested in
// another backend call. A reaction that cannot go on asks for the clean shutdown.
class BackendReactions : public QObject
{
public:
    BackendReactions(BackendClient *client, std::function<void()> requestShutdown,
                     QObject *parent = nullptr);

    // Connects the client's authenticationRequired and forceUpdateRequired, queued.
    void connectTo(BackendClient *client);

    // Sign-in dialog, registration again, then the heartbeat again (or a forced update).
    void reLogin();
    // The forced update flow; ignored while an update flow or a re-login already runs.
    void forcedUpdate(const QJsonObject &release);

    bool isBusy() const { return busy; }

private:
    BackendClient *client;
    std::function<void()> requestShutdown;
    bool busy = false;
};
