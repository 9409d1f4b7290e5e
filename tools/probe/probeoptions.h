#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

// What vantu-probe was asked to do, parsed from its command line.
struct ProbeOptions
{
    static constexpr int kDefaultSeconds = 10;
    static constexpr int kMaxSeconds = 24 * 3600;
    static constexpr int kMaxVideoSize = 8192;

    struct Action
    {
        enum Kind { Tap, Text, Key };
        Kind kind = Tap;
        QPoint position; // Tap: in the phone's video pixels
        QString text; // Text: the text; Key: the key's name
    };

    QStringList serials;
    int seconds = kDefaultSeconds;
    QString screenshotFolder;
    QList<Action> actions; // in command-line order
    bool forward = false;
    // 33 ms like the device window instead of the wall card's 100 ms.
    bool windowInterval = false;
    QString serverFile; // empty: "scrcpy-server" beside the program
    // The longer side the phones' video is cut to; 0: the screen's own size.
    int maxSize = -1; // -1: the sessions' default
    // The main-control phone of group control: its input is repeated on the other phones.
    QString groupMain;
    bool verbose = false;
    bool help = false;

    int frameIntervalMs() const { return windowInterval ? 33 : 100; }
};

// The key names --key accepts, in the order the usage text lists them.
QStringList probeKeyNames();

// Parses the arguments after the program name; false with a message for the user on error.
bool parseProbeArguments(const QStringList &arguments, ProbeOptions *options, QString *error);

QString probeUsage();
