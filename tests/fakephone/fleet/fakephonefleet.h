#pragma once

// FakePhoneFleet: fake Android phones attached to a real adb server, for device tests.
//
// A device test (vantu_add_test(... LABEL device ... LIBS vantu_fakephone_fleet)) runs in a
// network namespace of its own with a fresh HOME (tests/support/netns-run.sh); the fleet refuses
// to start anywhere else, so it never touches the user's adb server. Inside, it starts the adb
// server (`adb start-server`, port 5037), one vantu-fakephone process serving N phones on ports
// the system chooses (never 5555-5585), runs `adb connect` for each, waits until `adb devices`
// lists every one as "device", and on stop() or destruction ends every process it started
// (the phones, then `adb kill-server`).
//
//     FakePhoneFleet fleet;
//     QVERIFY2(fleet.start(3), qPrintable(fleet.errorString()));
//     const QString serial = fleet.serial(0);            // "127.0.0.1:PORT", as adb names it
//     FakePhoneFleet::runAdb({"-s", serial, "shell", "getprop", "ro.product.model"});
//     fleet.setFault(1, FakePhoneFault::RefuseReverse, "1");
//     QTRY_VERIFY_WITH_TIMEOUT(!fleet.controlMessages(0).isEmpty(), 5000);
//
// Options::connectPhones = false leaves the phones unattached (serial() is still known), for
// tests whose code under test runs `adb connect` itself.
//
// Phones: start(QStringList) takes one "key=value,..." per phone over the defaults (model
// "Fake Phone N", serialno FAKE0000000N, screen 1080x2400, release 13, sdk 33). Keys: listen
// (the loopback address to listen on, 127.0.0.1 by default; serial() names it), model,
// product, device, manufacturer, brand, release, sdk, serialno, screen (WxH), density, wifi_ip
// (empty: no wlan0), battery, clipboard (the text get_clipboard answers until the PC sets
// another), prop.NAME (any extra getprop value, also over the ones above),
// third_party_packages (N more packages "com.fake.appI" that pm lists), port (0: any), name
// (state folder), look (0-11: the tint of the picture, by default the phone's index modulo
// 12), stream ("shared", the default, or "live") and shell ("legacy", the default, or "v2": the
// phone offers shell_v2, so adb gets stdout and stderr apart and passes the exit code on).
// `adb devices -l` shows the model with every non-alphanumeric character as '_'.
//
// Each phone's state folder (stateDir(i)) holds JSON-line logs that the accessors below read:
// shell commands, pushes (path, mode as sent, mtime, size), installs, input/am/screencap/reboot
// requests, device-side server launches (arguments and parsed options), control messages
// (type, decoded fields, raw hex), server events, plus settings.json, clipboard.txt,
// packages.txt and fs/ (the phone's files; localPath() maps a phone path into it).
// A launch entry has "classpath", "args", "options" (key to value), "unknownOptions", "mode"
// ("reverse"/"forward"), "socketName", "width", "height", "fps", "ok", "error". A control entry
// has "type" (keycode, text, touch, scroll, back_or_screen_on, expand_notification_panel,
// expand_settings_panel, collapse_panels, get_clipboard, set_clipboard, set_screen_power_mode,
// rotate_device), the fields by their names in tests/fakephone/device/controlmessages.cpp
// (touch: action, pointerId, x, y, width, height, pressure, actionButton, buttons), "size" and
// "hex"; a message the phone cannot parse has "invalid": true and ends the control stream.
//
// The phone's shell runs a fixed command table (getprop, echo with $?, mkdir, chmod, rm, ls -l,
// cat, settings get|put, input, wm size, dumpsys battery|window, am start, pm install|list
// packages|uninstall, ip, df, screencap, sleep, grep ...); anything else prints
// "/system/bin/sh: NAME: inaccessible or not found". Without shell_v2, adb reports exit code 0
// for every shell command and mixes stderr into stdout. `pm install` succeeds for a file that
// starts with "PK"; the package name is what follows "fakephone.package=" inside the file (see
// writeTestApk).
//
// The device-side server runs when the shell receives
//   CLASSPATH=<pushed file> app_process / com.genymobile.scrcpy.Server 2.4 key=value ...
// (push any file first, e.g. writeStandInServer()). It streams a moving H.264 test pattern
// whose code FramePattern::read (tests/fakephone/pattern/framepattern.h) reads back from a
// decoded picture. By default every phone of the process with the same video size, look and
// bit rate sends one shared pre-encoded loop (300 pictures at 30 fps, a key frame every 60),
// each with its own timestamps and pacing: cheap enough for hundreds of phones, but the frame
// number counts modulo the loop (FramePattern::follows) and carries no send time. A phone with
// "stream=live" encodes every picture itself, numbered from 0 and carrying its send time.

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// Fault switches of a phone (FakePhoneFleet::setFault), also settable before the phones connect
// (Options::initialFaults, "NAME=VALUE" for every phone or "INDEX:NAME=VALUE"). Switches take
// "1"/"0", counts -1 for off (0 is a count), texts "" for off. "Packets" count every framed
// packet on the video socket, the
// configuration packet included. A fault that closes the video socket ends the device-side
// server the way a crash would: its control socket and its shell stream close too.
struct FakePhoneFault
{
    static inline const QString RefuseReverse = QStringLiteral("refuse_reverse"); // "1"
    static inline const QString FailSend = QStringLiteral("fail_send"); // "1" or a FAIL text
    // "1"; "0" answers the DONEs held meanwhile (event "done reply released").
    static inline const QString NoDoneReply = QStringLiteral("no_done_reply");
    static inline const QString HeaderDelayMs = QStringLiteral("header_delay_ms"); // ms
    // A reverse:forward request is answered this many ms late (event "reverse delayed").
    static inline const QString ReverseDelayMs = QStringLiteral("reverse_delay_ms"); // ms
    // Each transport write of a sync stream is acknowledged this many ms late, so that a push
    // takes its time and a cancel lands in the middle of it.
    static inline const QString SlowSyncMs = QStringLiteral("slow_sync_ms"); // ms
    static inline const QString TruncateHeader = QStringLiteral("truncate_header"); // bytes
    static inline const QString NeverConnect = QStringLiteral("never_connect"); // "1"
    static inline const QString CloseVideoAfter = QStringLiteral("close_video_after"); // packets
    static inline const QString CutPacketAfter = QStringLiteral("cut_packet_after"); // packets
    static inline const QString ZeroLengthPacketAfter =
        QStringLiteral("zero_length_packet_after"); // packets
    // After this many packets, a header whose length (OversizedPacketLength, 0x80000000 by
    // default) is far beyond the data that follows; then the stream goes silent.
    static inline const QString OversizedPacketAfter = QStringLiteral("oversized_packet_after");
    static inline const QString OversizedPacketLength = QStringLiteral("oversized_packet_length");
    // "1": the phone lies turned by a quarter. A running server goes on at the swapped video
    // size after new configuration data and a key frame (event "rotated"), as a real one does
    // when the phone turns; "0" turns it back. A server started while turned streams turned.
    static inline const QString Rotated = QStringLiteral("rotated");
    // "unauthorized" (AUTH TOKEN to every CNXN and signature; public keys ignored), "offline"
    // (CNXN unanswered), "hang" (one AUTH TOKEN, then nothing) or "probe-only" (answers only
    // a CNXN announcing maxdata 4096, as a scan's probe does; silent to the adb server).
    static inline const QString Handshake = QStringLiteral("handshake");
    // ms before every CNXN reply.
    static inline const QString CnxnDelayMs = QStringLiteral("cnxn_delay_ms");
    // Shell commands starting with the text: refused (CLSE without OKAY), failing (an error
    // text; the legacy shell reports exit 0) or never answered.
    static inline const QString RefuseShell = QStringLiteral("refuse_shell");
    static inline const QString FailShell = QStringLiteral("fail_shell");
    static inline const QString SilentShell = QStringLiteral("silent_shell");
    // "dumpsys battery" adds the line "  plugged: TEXT".
    static inline const QString BatteryPlugged = QStringLiteral("battery_plugged");
    // Status: "df" writes "df: /data: Permission denied" to stderr and ends the shell with it.
    static inline const QString DfFail = QStringLiteral("df_fail");
    // One command of the shell's table (by its name, "am", "df", "dumpsys", ...) runs as usual,
    // logs included, but prints the given stdout and stderr and exits with the given code; the
    // value is FakePhoneFault::commandResult(...), "" switches it off.
    static inline const QString CommandResult = QStringLiteral("command_result");
    static QString commandResult(const QString &command, const QString &out, const QString &err,
                                 int exitCode)
    {
        return QString::fromUtf8(QJsonDocument(QJsonObject {{QStringLiteral("command"), command},
                                                            {QStringLiteral("stdout"), out},
                                                            {QStringLiteral("stderr"), err},
                                                            {QStringLiteral("exit"), exitCode}})
                                     .toJson(QJsonDocument::Compact));
    }
};

// One-shot actions on a phone (FakePhoneFleet::trigger).
struct FakePhoneAction
{
    // A clipboard device message on every running server's control socket; value: the text.
    static inline const QString Clipboard = QStringLiteral("clipboard");
    // The same, written in two halves 500 ms apart.
    static inline const QString ClipboardSplit = QStringLiteral("clipboard_split");
    // A device message of a type no reader knows.
    static inline const QString UnknownDeviceMessage = QStringLiteral("unknown_device_message");
    // Drops the phone's adb connection; value: ms during which reconnections are refused.
    static inline const QString Disconnect = QStringLiteral("disconnect");
};

class FakePhoneFleet : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        bool startAdbServer = true; // and `adb kill-server` when stopping
        bool connectPhones = true; // `adb connect` each and wait for "device"
        int readyTimeoutMs = 30000;
        QStringList initialFaults; // "[INDEX:]NAME=VALUE", applied before any connection
    };

    struct AdbResult
    {
        bool finished = false; // false: could not start or timed out (then killed)
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };

    explicit FakePhoneFleet(QObject *parent = nullptr);
    ~FakePhoneFleet() override;

    bool start(int count);
    bool start(const QStringList &phoneSpecs);
    bool start(const QStringList &phoneSpecs, const Options &options);
    void stop();
    QString errorString() const { return m_error; }

    int count() const { return m_phones.size(); }
    // The vantu-fakephone process serving the phones; 0 when none runs.
    qint64 processId() const;
    QString serial(int index) const;
    quint16 port(int index) const;
    QString stateDir(int index) const;
    // The local file of a phone path ("/data/local/tmp/x" -> stateDir/fs/data/local/tmp/x).
    QString localPath(int index, const QString &phonePath) const;

    bool setFault(int index, const QString &name, const QString &value);
    bool trigger(int index, const QString &action, const QString &value = QString());

    // Entries of a JSON-line log of the phone's state folder.
    QList<QJsonObject> log(int index, const QString &fileName) const;
    QStringList shellCommands(int index) const; // "shell.log" commands, in order
    QList<QJsonObject> pushes(int index) const { return log(index, QStringLiteral("pushes.log")); }
    QList<QJsonObject> installs(int index) const
    {
        return log(index, QStringLiteral("installs.log"));
    }
    QList<QJsonObject> inputs(int index) const { return log(index, QStringLiteral("input.log")); }
    QList<QJsonObject> launches(int index) const
    {
        return log(index, QStringLiteral("launches.log"));
    }
    QList<QJsonObject> controlMessages(int index) const
    {
        return log(index, QStringLiteral("control.log"));
    }
    QList<QJsonObject> events(int index) const { return log(index, QStringLiteral("events.log")); }
    QString clipboard(int index) const;
    // A value of the settings table ("system", "secure", "global"); null when unset.
    QString setting(int index, const QString &table, const QString &key) const;

    // Runs the adb program on PATH with the arguments (no shell).
    static AdbResult runAdb(const QStringList &args, int timeoutMs = 20000);
    // A small file to push as the device-side server; the phones only check it was pushed.
    static bool writeStandInServer(const QString &path);
    // A small stored zip that pm install accepts, installing as packageName.
    static bool writeTestApk(const QString &path, const QString &packageName);

private:
    struct Phone
    {
        QString serial;
        quint16 port = 0;
        QString stateDir;
    };

    bool fail(const QString &error);
    bool sendAdmin(const QString &line);
    bool connectAll(int timeoutMs);
    bool waitForDevices(int timeoutMs);

    std::unique_ptr<QTemporaryDir> m_root;
    QProcess *m_process = nullptr;
    QList<Phone> m_phones;
    quint16 m_adminPort = 0;
    bool m_ownsAdbServer = false;
    QString m_error;
};

// Stands where the adb server would (127.0.0.1:5037) and plays a script byte for byte, for the
// edge cases a real adb server never shows (FAIL texts, late or doubled OKAYs, silence). Only
// inside a device test. The script language is described in tests/fakephone/scripted/adbscript.h:
//
//     ScriptedAdbServer server;
//     QVERIFY(server.start("connection\nexpect host:transport:*\nokay\n"
//                          "expect shell:*\nsend OKAYOKAY\nsilence\n"));
//     ... run the code under test ...
//     QTRY_VERIFY(server.requests().contains("host:transport:SERIAL"));
class ScriptedAdbServer : public QObject
{
    Q_OBJECT

public:
    explicit ScriptedAdbServer(QObject *parent = nullptr);
    ~ScriptedAdbServer() override;

    bool start(const QString &script, quint16 port = 5037);
    void stop();
    QString errorString() const { return m_error; }
    quint16 port() const { return m_port; }

    // Every log line, "N TEXT" with N the connection number from 1: "N accepted",
    // "N request TEXT", "N read BYTES", "N sync ID NUMBER [PAYLOAD]", "N data BYTES" (while
    // silent), "N mismatch expected PATTERN", "N closed", "N closed by peer", "N unscripted".
    QStringList log() const;
    // The host requests received, in order (connection 0: all connections).
    QStringList requests(int connection = 0) const;

private:
    QProcess *m_process = nullptr;
    std::unique_ptr<QTemporaryDir> m_dir;
    quint16 m_port = 0;
    QString m_error;
};
