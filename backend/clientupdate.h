#pragma once

#include <QJsonObject>
#include <QString>

#include <functional>

class BackendClient;

// How the update flow speaks to the user. The program's prompts are message boxes without a
// parent; tests answer through their own.
class UpdatePrompts
{
public:
    virtual ~UpdatePrompts() = default;
    // A question with the buttons Yes and No; true only for Yes.
    virtual bool ask(const QString &title, const QString &text) = 0;
    virtual void critical(const QString &title, const QString &text) = 0;
    virtual void information(const QString &title, const QString &text) = 0;
};

class MessageBoxPrompts : public UpdatePrompts
{
public:
    bool ask(const QString &title, const QString &text) override;
    void critical(const QString &title, const QString &text) override;
    void information(const QString &title, const QString &text) override;
};

// The client update flow over a release object: asks about an optional update (a forced one is
// not asked), downloads and checks the package (BackendClient::downloadUpdate), checks its
// digest once more and launches it, and reports every step as a client event while a client
// token exists ("update_prompted", "update_skipped", "update_started", "update_failed",
// "update_verified", "update_launched", "update_launch_failed").
//
// Result: true when the program goes on (an optional update declined or failed), false when it
// must end (an update launched or found unlaunchable, a forced update failed, no release).
//
// One flow at a time: a call while another runs (a heartbeat announcing the same forced update
// during the download) returns true at once and does nothing; a forced update still pending is
// announced again by a later heartbeat.
bool runClientUpdate(BackendClient *client, const QJsonObject &release, bool forced);
bool runClientUpdate(BackendClient *client, const QJsonObject &release, bool forced,
                     UpdatePrompts &prompts);
bool isClientUpdateRunning();

// Starts a package that passed every check: an executable one as a detached process without
// arguments, anything else through the desktop's handler for its type. True when it started.
using UpdatePackageStarter = std::function<bool(const QString &path, bool executable)>;
bool startUpdatePackage(const QString &path, bool executable);

// Launches a downloaded package that lies in the private update folder, after checking that
// its SHA-256 is still the expected one: a suffix "AppImage" or "run" (any case) is made 0755
// and counts as executable. A package whose bytes changed since they were verified is removed
// and never started. False with an error text when the check or the launch fails.
bool launchUpdatePackage(const QString &folder, const QString &fileName,
                         const QByteArray &expectedSha256, QString *error,
                         const UpdatePackageStarter &start = startUpdatePackage);
