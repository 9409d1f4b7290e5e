#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace fakephone {

class FakePhone;

// What one command of the fake shell did.
struct CommandOutcome
{
    enum class Kind { Done, Sleep, LaunchServer, Exit };
    Kind kind = Kind::Done;
    int status = 0;
    QByteArray out;
    QByteArray err;
    int sleepMs = 0;
    QString classpath; // LaunchServer
    QStringList serverArgs; // LaunchServer: everything after "app_process"
};

struct CommandContext
{
    FakePhone *phone = nullptr;
    QString *cwd = nullptr;
    QHash<QString, QString> env;
    QByteArray in;
};

// The fake phone's command table: getprop, echo, mkdir, chmod, rm, ls, cat, touch, settings,
// input, wm, dumpsys, am, pm, ip, df, screencap, reboot, grep, true, false, sleep, exit, cd,
// and app_process for the device-side server. Anything else is "inaccessible or not found".
class ShellCommands
{
public:
    static CommandOutcome run(const QString &name, const QStringList &args, CommandContext &ctx);
};

} // namespace fakephone
