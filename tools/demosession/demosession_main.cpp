// vantu-demo-session: makes the current user's settings a demo workstation of the local stand-in
// for the account service, so that the program opens straight on the workbench. tools/run.sh
// calls it when it has started the stand-in itself.
//
//   VANTU_API_BASE_URL=http://127.0.0.1:PORT/vantu-api/v1 vantu-demo-session
//
// When the program's settings hold no account yet (no e-mail, no token), it signs up a new demo
// account on the stand-in with a random password that is neither shown nor kept, verifies it
// with the code the stand-in hands out, and leaves the signed-in session stored by the program's
// own backend client (tokens only in the credential vault's protected form); then it records the
// usage declaration as accepted. The program registers this machine itself at its next start.
//
// It talks only to a loopback backend whose bootstrap reply says it is the stand-in.
//
// Output and exit status:
//   0  "demo EMAIL" on stdout: prepared;
//   3  nothing printed: the settings already hold an account, which is left as it is;
//   2  "vantu-demo-session: TEXT" on stderr: refused or failed; no token is kept.

#include "app/config.h"
#include "backend/backendclient.h"
#include "backend/backendendpoint.h"
#include "core/session/settingsstore.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QUrl>

#include <cstdio>

namespace {

// The program's own name: its settings and credential vault are found under it.
const QString programName = QStringLiteral("vantu");
const QString acceptedKey = QStringLiteral("hasaccept");
const QString demoDomain = QStringLiteral("stand-in.invalid");
constexpr int passwordBytes = 24;
constexpr int mailTagBytes = 4;
constexpr int exitPrepared = 0;
constexpr int exitFailed = 2;
constexpr int exitHasAccount = 3;

QString randomText(int bytes, bool hex)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(raw.begin(), raw.end());
    return QString::fromLatin1(
        hex ? raw.toHex()
            : raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

int fail(const QString &text)
{
    std::fprintf(stderr, "vantu-demo-session: %s\n", qPrintable(text));
    return exitFailed;
}

int prepare(Config *config, BackendClient *client)
{
    if (client->loadSession() || client->hasClientToken() || !client->email().isEmpty()) {
        return exitHasAccount;
    }
    const QUrl base(client->baseUrl());
    if (base.scheme() != QLatin1String("http") || !backendendpoint::isLoopbackHost(base.host())) {
        return fail(QStringLiteral("%1 is not a local stand-in (plain http on loopback)")
                        .arg(client->baseUrl()));
    }
    const BackendReply bootstrap = client->bootstrap();
    if (!bootstrap.ok) {
        return fail(QStringLiteral("bootstrap failed: %1").arg(bootstrap.error));
    }
    if (!bootstrap.json.value(QStringLiteral("stand_in")).toBool()) {
        return fail(QStringLiteral("%1 does not say it is the stand-in").arg(client->baseUrl()));
    }

    const QString email =
        QStringLiteral("demo-%1@%2").arg(randomText(mailTagBytes, true), demoDomain);
    const BackendReply signUp = client->registerAccount(email, randomText(passwordBytes, false));
    if (!signUp.ok) {
        return fail(QStringLiteral("sign-up failed: %1").arg(signUp.error));
    }
    const QString code =
        signUp.json.value(QStringLiteral("dev_verification_code")).toString().trimmed();
    if (code.isEmpty()) {
        return fail(QStringLiteral("the stand-in gave no verification code"));
    }
    // A verified e-mail is a signed-in member: the client stores the e-mail and the token.
    const BackendReply verified = client->verifyEmail(email, code);
    if (!verified.ok) {
        return fail(QStringLiteral("verification failed: %1").arg(verified.error));
    }
    if (!client->hasMemberToken()) {
        return fail(QStringLiteral("the stand-in signed the demo account in without a token"));
    }
    if (!config->setNewSetting(acceptedKey, true)) {
        client->clearTokens();
        return fail(QStringLiteral("the settings could not be written"));
    }
    std::printf("demo %s\n", qPrintable(client->email()));
    std::fflush(stdout);
    return exitPrepared;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(programName);
    Config *config = Config::instance();
    lmc::installSettingsStore(config);
    const int status = prepare(config, BackendClient::instance());
    config->flush();
    lmc::installSettingsStore(nullptr);
    return status;
}
