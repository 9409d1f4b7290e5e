#include "tests/fakephone/device/shellcommands.h"

#include "tests/fakephone/device/fakephone.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>

#include <sys/stat.h>

namespace fakephone {

namespace {

constexpr int kMaxSleepMs = 24 * 60 * 60 * 1000;
constexpr qint64 kMaxCatBytes = 64 * 1024 * 1024;
const QString kServerClass = QStringLiteral("com.genymobile.scrcpy.Server");
// Packages every phone has; "pm list packages -3" leaves them out.
const QStringList kSystemPackages = {
    QStringLiteral("android"), QStringLiteral("com.android.launcher3"),
    QStringLiteral("com.android.settings"), QStringLiteral("com.android.shell"),
    QStringLiteral("com.android.systemui")};

using Handler = CommandOutcome (*)(const QStringList &args, CommandContext &ctx);

CommandOutcome failure(const QByteArray &message, int status = 1)
{
    CommandOutcome outcome;
    outcome.err = message + '\n';
    outcome.status = status;
    return outcome;
}

CommandOutcome output(const QByteArray &text)
{
    CommandOutcome outcome;
    outcome.out = text;
    return outcome;
}

PhoneState &stateOf(CommandContext &ctx)
{
    return ctx.phone->state();
}

QString phonePathOf(CommandContext &ctx, const QString &arg)
{
    return PhoneState::normalizePath(arg, *ctx.cwd);
}

QString localOf(CommandContext &ctx, const QString &arg)
{
    return stateOf(ctx).localPath(phonePathOf(ctx, arg));
}

void logRequest(CommandContext &ctx, const QString &command, const QStringList &args)
{
    stateOf(ctx).appendLog(QStringLiteral("input.log"),
                           {{QStringLiteral("command"), command},
                            {QStringLiteral("args"), QJsonArray::fromStringList(args)}});
}

bool parseInt(const QString &text, qint64 *value)
{
    bool ok = false;
    *value = text.toLongLong(&ok);
    return ok;
}

QString modeString(mode_t mode)
{
    QString text;
    text +=
        S_ISDIR(mode) ? QLatin1Char('d') : (S_ISLNK(mode) ? QLatin1Char('l') : QLatin1Char('-'));
    const char *letters = "rwxrwxrwx";
    for (int i = 0; i < 9; ++i) {
        text += (mode & (0400 >> i)) ? QLatin1Char(letters[i]) : QLatin1Char('-');
    }
    return text;
}

QByteArray longListingLine(const QString &local, const QString &shown)
{
    struct stat info;
    if (::stat(QFile::encodeName(local).constData(), &info) != 0) {
        return {};
    }
    const QString when =
        QDateTime::fromSecsSinceEpoch(info.st_mtime).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    return QStringLiteral("%1 1 shell shell %2 %3 %4\n")
        .arg(modeString(info.st_mode))
        .arg(static_cast<qint64>(info.st_size))
        .arg(when, shown)
        .toUtf8();
}

CommandOutcome cmdTrue(const QStringList &, CommandContext &)
{
    return {};
}

CommandOutcome cmdFalse(const QStringList &, CommandContext &)
{
    CommandOutcome outcome;
    outcome.status = 1;
    return outcome;
}

CommandOutcome cmdExit(const QStringList &args, CommandContext &)
{
    CommandOutcome outcome;
    outcome.kind = CommandOutcome::Kind::Exit;
    qint64 status = 0;
    if (!args.isEmpty() && parseInt(args.first(), &status)) {
        outcome.status = static_cast<int>(status & 0xff);
    }
    return outcome;
}

CommandOutcome cmdSleep(const QStringList &args, CommandContext &)
{
    bool ok = false;
    const double seconds = args.value(0).toDouble(&ok);
    if (!ok || seconds < 0) {
        return failure("sleep: bad duration");
    }
    CommandOutcome outcome;
    outcome.kind = CommandOutcome::Kind::Sleep;
    outcome.sleepMs = static_cast<int>(qMin<double>(seconds * 1000.0, kMaxSleepMs));
    return outcome;
}

CommandOutcome cmdEcho(const QStringList &args, CommandContext &)
{
    QStringList words = args;
    bool newline = true;
    if (!words.isEmpty() && words.first() == QLatin1String("-n")) {
        newline = false;
        words.removeFirst();
    }
    return output(words.join(QLatin1Char(' ')).toUtf8() + (newline ? "\n" : ""));
}

CommandOutcome cmdCd(const QStringList &args, CommandContext &ctx)
{
    const QString target = phonePathOf(ctx, args.value(0, QStringLiteral("/")));
    if (!QFileInfo(stateOf(ctx).localPath(target)).isDir()) {
        return failure(
            "/system/bin/sh: cd: " + args.value(0).toUtf8() + ": No such file or directory", 2);
    }
    *ctx.cwd = target;
    return {};
}

CommandOutcome cmdGetprop(const QStringList &args, CommandContext &ctx)
{
    const auto props = ctx.phone->profile().properties();
    if (args.isEmpty()) {
        QByteArray out;
        for (auto it = props.cbegin(); it != props.cend(); ++it) {
            out += QStringLiteral("[%1]: [%2]\n").arg(it.key(), it.value()).toUtf8();
        }
        return output(out);
    }
    return output(props.value(args.first(), args.value(1)).toUtf8() + '\n');
}

CommandOutcome cmdMkdir(const QStringList &args, CommandContext &ctx)
{
    bool parents = false;
    QStringList dirs;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("-p")) {
            parents = true;
        } else if (args[i] == QLatin1String("-m")) {
            ++i;
        } else {
            dirs.append(args[i]);
        }
    }
    if (dirs.isEmpty()) {
        return failure("usage: mkdir [-p] [-m MODE] DIR...");
    }
    CommandOutcome outcome;
    for (const QString &dir : qAsConst(dirs)) {
        const QString local = localOf(ctx, dir);
        const QFileInfo info(local);
        if (info.exists()) {
            if (!parents) {
                outcome.err += "mkdir: '" + dir.toUtf8() + "': File exists\n";
                outcome.status = 1;
            }
            continue;
        }
        const bool made = parents ? QDir().mkpath(local)
                                  : (QFileInfo(info.absolutePath()).isDir() && QDir().mkdir(local));
        if (!made) {
            outcome.err += "mkdir: '" + dir.toUtf8() + "': No such file or directory\n";
            outcome.status = 1;
        }
    }
    return outcome;
}

CommandOutcome cmdChmod(const QStringList &args, CommandContext &ctx)
{
    QStringList rest = args;
    if (!rest.isEmpty() && rest.first() == QLatin1String("-R")) {
        rest.removeFirst();
    }
    if (rest.size() < 2) {
        return failure("usage: chmod MODE FILE...");
    }
    bool ok = false;
    const uint mode = rest.first().toUInt(&ok, 8);
    if (!ok || mode > 07777) {
        return failure("chmod: bad mode '" + rest.first().toUtf8() + "'");
    }
    CommandOutcome outcome;
    for (int i = 1; i < rest.size(); ++i) {
        const QString local = localOf(ctx, rest[i]);
        if (!QFileInfo::exists(local) || ::chmod(QFile::encodeName(local).constData(), mode) != 0) {
            outcome.err += "chmod: " + rest[i].toUtf8() + ": No such file or directory\n";
            outcome.status = 1;
        }
    }
    return outcome;
}

CommandOutcome cmdRm(const QStringList &args, CommandContext &ctx)
{
    bool force = false;
    bool recursive = false;
    QStringList paths;
    for (const QString &arg : args) {
        if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            force = force || arg.contains(QLatin1Char('f'));
            recursive =
                recursive || arg.contains(QLatin1Char('r')) || arg.contains(QLatin1Char('R'));
        } else {
            paths.append(arg);
        }
    }
    CommandOutcome outcome;
    for (const QString &path : qAsConst(paths)) {
        const QString phonePath = phonePathOf(ctx, path);
        const QString local = stateOf(ctx).localPath(phonePath);
        const QFileInfo info(local);
        if (!info.exists()) {
            if (!force) {
                outcome.err += "rm: " + path.toUtf8() + ": No such file or directory\n";
                outcome.status = 1;
            }
            continue;
        }
        if (info.isDir()) {
            if (!recursive || phonePath == QLatin1String("/")) {
                outcome.err += "rm: " + path.toUtf8() + ": Is a directory\n";
                outcome.status = 1;
                continue;
            }
            QDir(local).removeRecursively();
            continue;
        }
        QFile::remove(local);
    }
    return outcome;
}

CommandOutcome cmdTouch(const QStringList &args, CommandContext &ctx)
{
    CommandOutcome outcome;
    for (const QString &path : args) {
        QFile file(localOf(ctx, path));
        if (!file.open(QIODevice::Append)) {
            outcome.err += "touch: '" + path.toUtf8() + "': No such file or directory\n";
            outcome.status = 1;
        }
    }
    return outcome;
}

CommandOutcome cmdLs(const QStringList &args, CommandContext &ctx)
{
    bool longFormat = false;
    bool all = false;
    QStringList paths;
    for (const QString &arg : args) {
        if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            longFormat = longFormat || arg.contains(QLatin1Char('l'));
            all = all || arg.contains(QLatin1Char('a'));
        } else {
            paths.append(arg);
        }
    }
    if (paths.isEmpty()) {
        paths.append(*ctx.cwd);
    }
    CommandOutcome outcome;
    for (const QString &path : qAsConst(paths)) {
        const QString local = localOf(ctx, path);
        const QFileInfo info(local);
        if (!info.exists()) {
            outcome.err += "ls: " + path.toUtf8() + ": No such file or directory\n";
            outcome.status = 1;
            continue;
        }
        if (!info.isDir()) {
            outcome.out += longFormat ? longListingLine(local, path) : path.toUtf8() + '\n';
            continue;
        }
        QDir::Filters filters = QDir::AllEntries | QDir::NoDotAndDotDot;
        if (all) {
            filters |= QDir::Hidden;
        }
        const QStringList names = QDir(local).entryList(filters, QDir::Name);
        if (longFormat) {
            outcome.out += "total " + QByteArray::number(names.size()) + '\n';
        }
        for (const QString &name : names) {
            if (name.endsWith(QLatin1String(".fakephone-part"))) {
                continue;
            }
            outcome.out += longFormat ? longListingLine(local + QLatin1Char('/') + name, name)
                                      : name.toUtf8() + '\n';
        }
    }
    return outcome;
}

CommandOutcome cmdCat(const QStringList &args, CommandContext &ctx)
{
    if (args.isEmpty()) {
        return output(ctx.in);
    }
    CommandOutcome outcome;
    for (const QString &path : args) {
        QFile file(localOf(ctx, path));
        if (QFileInfo(file.fileName()).isDir()) {
            outcome.err += "cat: " + path.toUtf8() + ": Is a directory\n";
            outcome.status = 1;
            continue;
        }
        if (!file.open(QIODevice::ReadOnly)) {
            outcome.err += "cat: " + path.toUtf8() + ": No such file or directory\n";
            outcome.status = 1;
            continue;
        }
        outcome.out += file.read(kMaxCatBytes);
    }
    return outcome;
}

CommandOutcome cmdGrep(const QStringList &args, CommandContext &ctx)
{
    bool invert = false;
    bool ignoreCase = false;
    bool quiet = false;
    bool count = false;
    bool fixed = false;
    QString pattern;
    bool havePattern = false;
    QStringList files;
    for (const QString &arg : args) {
        if (!havePattern && arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            invert = invert || arg.contains(QLatin1Char('v'));
            ignoreCase = ignoreCase || arg.contains(QLatin1Char('i'));
            quiet = quiet || arg.contains(QLatin1Char('q'));
            count = count || arg.contains(QLatin1Char('c'));
            fixed = fixed || arg.contains(QLatin1Char('F'));
        } else if (!havePattern) {
            pattern = arg;
            havePattern = true;
        } else {
            files.append(arg);
        }
    }
    if (!havePattern) {
        return failure("usage: grep [-civqF] PATTERN [FILE...]", 2);
    }
    QByteArray input = ctx.in;
    for (const QString &path : qAsConst(files)) {
        QFile file(localOf(ctx, path));
        if (file.open(QIODevice::ReadOnly)) {
            input += file.read(kMaxCatBytes);
        }
    }
    const QRegularExpression expression(fixed ? QRegularExpression::escape(pattern) : pattern,
                                        ignoreCase ? QRegularExpression::CaseInsensitiveOption
                                                   : QRegularExpression::NoPatternOption);
    if (!expression.isValid()) {
        return failure("grep: bad regex", 2);
    }
    CommandOutcome outcome;
    int matches = 0;
    const QList<QByteArray> lines = input.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        if (i == lines.size() - 1 && lines[i].isEmpty()) {
            break;
        }
        const bool hit = expression.match(QString::fromUtf8(lines[i])).hasMatch() != invert;
        if (hit) {
            ++matches;
            if (!quiet && !count) {
                outcome.out += lines[i] + '\n';
            }
        }
    }
    if (count) {
        outcome.out = QByteArray::number(matches) + '\n';
    }
    outcome.status = matches > 0 ? 0 : 1;
    return outcome;
}

CommandOutcome cmdSettings(const QStringList &args, CommandContext &ctx)
{
    static const QStringList tables = {QStringLiteral("system"), QStringLiteral("secure"),
                                       QStringLiteral("global")};
    QStringList rest = args;
    // "settings --user 0 get ..." is accepted and the user ignored.
    if (rest.size() >= 2 && rest.first() == QLatin1String("--user")) {
        rest = rest.mid(2);
    }
    const QString verb = rest.value(0);
    const QString table = rest.value(1);
    const QByteArray usage = "usage:  settings [--user <USER_ID>] get namespace key\n"
                             "        settings [--user <USER_ID>] put namespace key value\n"
                             "        settings [--user <USER_ID>] delete namespace key\n"
                             "        settings [--user <USER_ID>] list namespace";
    if (!tables.contains(table)) {
        return failure(usage);
    }
    if (verb == QLatin1String("get") && rest.size() == 3) {
        bool found = false;
        const QString value = stateOf(ctx).setting(table, rest[2], &found);
        return output((found ? value.toUtf8() : QByteArray("null")) + '\n');
    }
    if (verb == QLatin1String("put") && rest.size() >= 4) {
        stateOf(ctx).putSetting(table, rest[2], rest[3]);
        return {};
    }
    if (verb == QLatin1String("delete") && rest.size() == 3) {
        const bool removed = stateOf(ctx).deleteSetting(table, rest[2]);
        return output(removed ? "Deleted 1 rows\n" : "Deleted 0 rows\n");
    }
    if (verb == QLatin1String("list") && rest.size() == 2) {
        QByteArray out;
        const auto values = stateOf(ctx).settings(table);
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            out += (it.key() + QLatin1Char('=') + it.value()).toUtf8() + '\n';
        }
        return output(out);
    }
    return failure(usage);
}

CommandOutcome cmdInput(const QStringList &args, CommandContext &ctx)
{
    QStringList rest = args;
    static const QStringList sources = {
        QStringLiteral("keyboard"),  QStringLiteral("touchscreen"), QStringLiteral("mouse"),
        QStringLiteral("touchpad"),  QStringLiteral("dpad"),        QStringLiteral("gamepad"),
        QStringLiteral("trackball"), QStringLiteral("joystick"),    QStringLiteral("stylus")};
    if (!rest.isEmpty() && sources.contains(rest.first())) {
        rest.removeFirst();
    }
    const QString verb = rest.value(0);
    const QStringList params = rest.mid(1);
    const auto allNumbers = [](const QStringList &list) {
        for (const QString &item : list) {
            bool ok = false;
            item.toDouble(&ok);
            if (!ok) {
                return false;
            }
        }
        return true;
    };
    bool valid = false;
    if (verb == QLatin1String("keyevent")) {
        QStringList codes = params;
        codes.removeAll(QStringLiteral("--longpress"));
        codes.removeAll(QStringLiteral("--doubletap"));
        valid = !codes.isEmpty();
    } else if (verb == QLatin1String("text")) {
        valid = !params.isEmpty();
    } else if (verb == QLatin1String("tap")) {
        valid = params.size() == 2 && allNumbers(params);
    } else if (verb == QLatin1String("swipe") || verb == QLatin1String("draganddrop")) {
        valid = (params.size() == 4 || params.size() == 5) && allNumbers(params);
    } else if (verb == QLatin1String("press") || verb == QLatin1String("roll")) {
        valid = true;
    }
    if (!valid) {
        return failure("Error: Invalid arguments for command: " + verb.toUtf8()
                       + "\nUsage: input [<source>] <command> [<arg>...]");
    }
    logRequest(ctx, QStringLiteral("input"), rest);
    return {};
}

CommandOutcome cmdWm(const QStringList &args, CommandContext &ctx)
{
    const PhoneProfile &profile = ctx.phone->profile();
    const QString verb = args.value(0);
    if (verb == QLatin1String("size")) {
        if (args.size() == 1) {
            QByteArray out = QStringLiteral("Physical size: %1x%2\n")
                                 .arg(profile.screen.width())
                                 .arg(profile.screen.height())
                                 .toUtf8();
            const QSize override = stateOf(ctx).overrideSize();
            if (override.isValid()) {
                out += QStringLiteral("Override size: %1x%2\n")
                           .arg(override.width())
                           .arg(override.height())
                           .toUtf8();
            }
            return output(out);
        }
        if (args[1] == QLatin1String("reset")) {
            stateOf(ctx).setOverrideSize(QSize());
            return {};
        }
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^(\\d{2,5})x(\\d{2,5})$")).match(args[1]);
        if (!match.hasMatch()) {
            return failure("Error: bad size " + args[1].toUtf8(), 255);
        }
        stateOf(ctx).setOverrideSize(QSize(match.captured(1).toInt(), match.captured(2).toInt()));
        return {};
    }
    if (verb == QLatin1String("density")) {
        return output("Physical density: " + QByteArray::number(profile.density) + '\n');
    }
    return failure("Error: unknown command '" + verb.toUtf8() + "'", 255);
}

CommandOutcome cmdDumpsys(const QStringList &args, CommandContext &ctx)
{
    const QString service = args.value(0);
    if (service == QLatin1String("battery")) {
        const int level = ctx.phone->profile().batteryLevel;
        const QString pluggedText = ctx.phone->faults().batteryPlugged;
        const QByteArray plugged =
            pluggedText.isEmpty() ? QByteArray() : "  plugged: " + pluggedText.toUtf8() + '\n';
        return output(QStringLiteral("Current Battery Service state:\n"
                                     "  AC powered: false\n"
                                     "  USB powered: true\n"
                                     "  Wireless powered: false\n"
                                     "  Max charging current: 500000\n"
                                     "  Max charging voltage: 5000000\n"
                                     "  Charge counter: 2950000\n"
                                     "  status: 2\n"
                                     "  health: 2\n"
                                     "  present: true\n"
                                     "  level: %1\n"
                                     "  scale: 100\n"
                                     "  voltage: 4210\n"
                                     "  temperature: 295\n"
                                     "  technology: Li-ion\n")
                          .arg(level)
                          .toUtf8()
                      + plugged);
    }
    if (service == QLatin1String("window")) {
        const QString focus = ctx.phone->currentFocus();
        return output(QStringLiteral("WINDOW MANAGER WINDOWS (dumpsys window windows)\n"
                                     "  mCurrentFocus=Window{5e1c0de u0 %1}\n"
                                     "  mFocusedApp=ActivityRecord{7a3b2c1 u0 %1 t12}\n")
                          .arg(focus)
                          .toUtf8());
    }
    if (service.isEmpty()) {
        return output("Currently running services:\n  battery\n  window\n");
    }
    return failure("Can't find service: " + service.toUtf8());
}

CommandOutcome cmdAm(const QStringList &args, CommandContext &ctx)
{
    const QString verb = args.value(0);
    if (verb == QLatin1String("start") || verb == QLatin1String("start-activity")) {
        QString component;
        QString action;
        QString data;
        for (int i = 1; i < args.size(); ++i) {
            if (args[i] == QLatin1String("-n") && i + 1 < args.size()) {
                component = args[++i];
            } else if (args[i] == QLatin1String("-a") && i + 1 < args.size()) {
                action = args[++i];
            } else if (args[i] == QLatin1String("-d") && i + 1 < args.size()) {
                data = args[++i];
            }
        }
        logRequest(ctx, QStringLiteral("am"), args);
        QStringList intent;
        if (!action.isEmpty()) {
            intent << QStringLiteral("act=") + action;
        }
        if (!data.isEmpty()) {
            intent << QStringLiteral("dat=") + data;
        }
        if (!component.isEmpty()) {
            intent << QStringLiteral("cmp=") + component;
            ctx.phone->setCurrentFocus(component);
        }
        return output("Starting: Intent { " + intent.join(QLatin1Char(' ')).toUtf8() + " }\n");
    }
    if (verb == QLatin1String("force-stop") && args.size() == 2) {
        logRequest(ctx, QStringLiteral("am"), args);
        return {};
    }
    return failure("Unknown command: " + verb.toUtf8());
}

// The package an APK installs as: the text after "fakephone.package=" inside the file, or a
// name made from the file's digest.
QString packageNameOf(const QByteArray &content)
{
    static const QByteArray marker = "fakephone.package=";
    const int at = content.indexOf(marker);
    if (at >= 0) {
        // The bytes may hold NULs, so the name is cut out of the bytes themselves.
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^[A-Za-z][A-Za-z0-9_.]*"))
                .match(QString::fromLatin1(content.mid(at + marker.size(), 256)));
        if (match.hasMatch()) {
            return match.captured(0);
        }
    }
    return QStringLiteral("fake.pkg")
        + QString::fromLatin1(
               QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex().left(8));
}

CommandOutcome cmdPm(const QStringList &args, CommandContext &ctx)
{
    const QString verb = args.value(0);
    PhoneState &state = stateOf(ctx);
    if (verb == QLatin1String("install")) {
        QStringList options;
        QString path;
        for (int i = 1; i < args.size(); ++i) {
            const QString &arg = args[i];
            if (arg == QLatin1String("--user") || arg == QLatin1String("-i")
                || arg == QLatin1String("--install-location") || arg == QLatin1String("-S")) {
                options << arg << args.value(i + 1);
                ++i;
            } else if (arg.startsWith(QLatin1Char('-'))) {
                options << arg;
            } else {
                path = arg;
            }
        }
        QFile file(path.isEmpty() ? QString() : localOf(ctx, path));
        QByteArray content;
        if (!path.isEmpty() && !QFileInfo(file.fileName()).isDir()
            && file.open(QIODevice::ReadOnly)) {
            content = file.read(kMaxCatBytes);
        }
        const bool ok = content.startsWith("PK");
        const QString package = ok ? packageNameOf(content) : QString();
        const QByteArray text = ok
            ? QByteArray("Success\n")
            : "Failure [INSTALL_FAILED_INVALID_APK: Failed to parse " + path.toUtf8() + "]\n";
        if (ok) {
            state.addUserPackage(package);
        }
        state.appendLog(QStringLiteral("installs.log"),
                        {{QStringLiteral("action"), QStringLiteral("install")},
                         {QStringLiteral("path"), path.isEmpty() ? path : phonePathOf(ctx, path)},
                         {QStringLiteral("options"), QJsonArray::fromStringList(options)},
                         {QStringLiteral("package"), package},
                         {QStringLiteral("ok"), ok},
                         {QStringLiteral("output"), QString::fromUtf8(text.trimmed())}});
        return output(text);
    }
    if (verb == QLatin1String("list") && args.value(1) == QLatin1String("packages")) {
        bool thirdParty = false;
        QString filter;
        for (int i = 2; i < args.size(); ++i) {
            if (args[i] == QLatin1String("-3")) {
                thirdParty = true;
            } else if (!args[i].startsWith(QLatin1Char('-'))) {
                filter = args[i];
            }
        }
        QStringList names = state.userPackages();
        for (int i = 0; i < ctx.phone->profile().thirdPartyPackages; ++i) {
            names.append(QStringLiteral("com.fake.app%1").arg(i));
        }
        if (!thirdParty) {
            names = kSystemPackages + names;
        }
        QByteArray out;
        for (const QString &name : qAsConst(names)) {
            if (filter.isEmpty() || name.contains(filter)) {
                out += "package:" + name.toUtf8() + '\n';
            }
        }
        return output(out);
    }
    if (verb == QLatin1String("uninstall") && args.size() >= 2) {
        const QString package = args.last();
        const bool ok = state.removeUserPackage(package);
        const QByteArray text = ok ? "Success\n" : "Failure [DELETE_FAILED_INTERNAL_ERROR]\n";
        state.appendLog(QStringLiteral("installs.log"),
                        {{QStringLiteral("action"), QStringLiteral("uninstall")},
                         {QStringLiteral("package"), package},
                         {QStringLiteral("ok"), ok},
                         {QStringLiteral("output"), QString::fromUtf8(text.trimmed())}});
        return output(text);
    }
    if (verb == QLatin1String("path") && args.size() == 2) {
        if (!state.userPackages().contains(args[1]) && !kSystemPackages.contains(args[1])) {
            CommandOutcome outcome;
            outcome.status = 1;
            return outcome;
        }
        return output("package:/data/app/" + args[1].toUtf8() + "/base.apk\n");
    }
    return failure("Unknown command: " + verb.toUtf8());
}

CommandOutcome cmdIp(const QStringList &args, CommandContext &ctx)
{
    const QString ip = ctx.phone->profile().wifiIp;
    const bool wantsWlan = args.contains(QStringLiteral("wlan0"));
    if (wantsWlan && ip.isEmpty()) {
        return failure("Device \"wlan0\" does not exist.");
    }
    QByteArray out;
    if (!wantsWlan) {
        out += "1: lo: <LOOPBACK,UP,LOWER_UP> mtu 65536 qdisc noqueue state UNKNOWN group default "
               "qlen 1000\n"
               "    inet 127.0.0.1/8 scope host lo\n"
               "       valid_lft forever preferred_lft forever\n";
    }
    if (!ip.isEmpty()) {
        out += QStringLiteral(
                   "30: wlan0: <BROADCAST,MULTICAST,UP,LOWER_UP> mtu 1500 qdisc mq state UP "
                   "group default qlen 3000\n"
                   "    inet %1/24 brd %2.255 scope global wlan0\n"
                   "       valid_lft forever preferred_lft forever\n")
                   .arg(ip, ip.section(QLatin1Char('.'), 0, 2))
                   .toUtf8();
    }
    return output(out);
}

CommandOutcome cmdDf(const QStringList &args, CommandContext &ctx)
{
    const int failStatus = ctx.phone->faults().dfFailStatus;
    if (failStatus >= 0) {
        CommandOutcome outcome = failure("df: /data: Permission denied", failStatus);
        outcome.kind = CommandOutcome::Kind::Exit;
        return outcome;
    }
    QByteArray out = "Filesystem       1K-blocks     Used Available Use% Mounted on\n";
    const bool all = args.isEmpty();
    if (all || args.contains(QStringLiteral("/data"))) {
        out += "/dev/block/dm-8  115249236 22390100  92728064  20% /data\n";
    }
    if (all || args.contains(QStringLiteral("/system"))) {
        out += "/dev/block/dm-0    3021720  3010456      0 100% /system\n";
    }
    return output(out);
}

// A valid 1x1 grey PNG.
const QByteArray &tinyPng()
{
    static const QByteArray png =
        QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000000010000000108000000003a7e9b55"
                            "0000000a49444154789c636800000082008177cd72b60000000049454e44ae426082");
    return png;
}

CommandOutcome cmdScreencap(const QStringList &args, CommandContext &ctx)
{
    logRequest(ctx, QStringLiteral("screencap"), args);
    QString path;
    for (const QString &arg : args) {
        if (!arg.startsWith(QLatin1Char('-'))) {
            path = arg;
        }
    }
    if (path.isEmpty()) {
        return output(tinyPng());
    }
    QFile file(localOf(ctx, path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return failure("Error opening file: " + path.toUtf8() + " (No such file or directory)");
    }
    file.write(tinyPng());
    return {};
}

CommandOutcome cmdReboot(const QStringList &args, CommandContext &ctx)
{
    logRequest(ctx, QStringLiteral("reboot"), args);
    return {};
}

CommandOutcome cmdAppProcess(const QStringList &args, CommandContext &ctx)
{
    const QString classpath = ctx.env.value(QStringLiteral("CLASSPATH"));
    const QString className = args.value(1);
    const QString local = classpath.isEmpty() ? QString() : localOf(ctx, classpath);
    if (classpath.isEmpty() || className != kServerClass || !QFileInfo(local).isFile()) {
        return failure("java.lang.ClassNotFoundException: Didn't find class \"" + className.toUtf8()
                           + "\" on path: DexPathList[[zip file \"" + classpath.toUtf8() + "\"]]",
                       1);
    }
    CommandOutcome outcome;
    outcome.kind = CommandOutcome::Kind::LaunchServer;
    outcome.classpath = phonePathOf(ctx, classpath);
    outcome.serverArgs = args;
    return outcome;
}

const QHash<QString, Handler> &table()
{
    static const QHash<QString, Handler> handlers = {
        {QStringLiteral("true"), cmdTrue},
        {QStringLiteral("false"), cmdFalse},
        {QStringLiteral("exit"), cmdExit},
        {QStringLiteral("sleep"), cmdSleep},
        {QStringLiteral("echo"), cmdEcho},
        {QStringLiteral("cd"), cmdCd},
        {QStringLiteral("getprop"), cmdGetprop},
        {QStringLiteral("mkdir"), cmdMkdir},
        {QStringLiteral("chmod"), cmdChmod},
        {QStringLiteral("rm"), cmdRm},
        {QStringLiteral("touch"), cmdTouch},
        {QStringLiteral("ls"), cmdLs},
        {QStringLiteral("cat"), cmdCat},
        {QStringLiteral("grep"), cmdGrep},
        {QStringLiteral("settings"), cmdSettings},
        {QStringLiteral("input"), cmdInput},
        {QStringLiteral("wm"), cmdWm},
        {QStringLiteral("dumpsys"), cmdDumpsys},
        {QStringLiteral("am"), cmdAm},
        {QStringLiteral("pm"), cmdPm},
        {QStringLiteral("ip"), cmdIp},
        {QStringLiteral("df"), cmdDf},
        {QStringLiteral("screencap"), cmdScreencap},
        {QStringLiteral("reboot"), cmdReboot},
        {QStringLiteral("app_process"), cmdAppProcess}};
    return handlers;
}

} // namespace

CommandOutcome ShellCommands::run(const QString &name, const QStringList &args, CommandContext &ctx)
{
    QString command = name;
    for (const char *folder : {"/system/bin/", "/system/xbin/", "/vendor/bin/"}) {
        if (command.startsWith(QLatin1String(folder))) {
            command = command.mid(static_cast<int>(strlen(folder)));
            break;
        }
    }
    const Handler handler = table().value(command);
    if (!handler) {
        return failure("/system/bin/sh: " + name.toUtf8() + ": inaccessible or not found", 127);
    }
    CommandOutcome outcome = handler(args, ctx);
    const FaultSwitches::CommandResult &forced = ctx.phone->faults().commandResult;
    if (!forced.command.isEmpty() && forced.command == command
        && outcome.kind == CommandOutcome::Kind::Done) {
        outcome.out = forced.out;
        outcome.err = forced.err;
        outcome.status = forced.status;
    }
    return outcome;
}

} // namespace fakephone
