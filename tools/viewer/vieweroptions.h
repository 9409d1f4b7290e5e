#pragma once

#include <QString>
#include <QStringList>

// What vantu-viewer was asked to show, parsed from its command line.
struct ViewerOptions
{
    static constexpr int kMinCardWidth = 60;
    static constexpr int kMaxCardWidth = 1000;
    static constexpr int kMaxSeconds = 24 * 3600;

    static constexpr int kMaxWindowWidth = 10000;

    QStringList cardSerials; // --cards, in the wall's order
    int cardWidth = 200; // --card-width
    QString windowSerial; // --window: the phone of the device window
    int windowWidth = 0; // --window-width, the setting "indepformwidth"; 0: not given
    bool smallWindowControl = false;
    QString theme = QStringLiteral("light");
    int seconds = 0; // 0: until the window is closed
    QString serverFile; // empty: "scrcpy-server" beside the program
    bool forward = false;
    QString screenshotPath; // --screenshot: the screen as PNG once the cards settled
    bool help = false;
};

// Parses the arguments after the program name; false with a message for the user on error.
bool parseViewerArguments(const QStringList &arguments, ViewerOptions *options, QString *error);

QString viewerUsage();
