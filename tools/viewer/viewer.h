#pragma once

#include "core/session/idevicemanage.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QTimer>

#include <memory>

class VideoForm;

namespace lmc {
class SettingsStore;
}

// What vantu-viewer was asked to do, parsed from its command line.
struct ViewerOptions
{
    static constexpr int kMaxSeconds = 24 * 3600;

    QString serial;
    int seconds = 0; // 0: until the window is closed
    QString serverFile; // empty: "scrcpy-server" beside the program
    bool forward = false;
    bool help = false;
};

// Parses the arguments after the program name; false with a message for the user on error.
bool parseViewerArguments(const QStringList &arguments, ViewerOptions *options, QString *error);
QString viewerUsage();

// The device window's width setting ("indepformwidth") as the main window applies it: the
// stored value (480 by default) limited to 480..1080.
int deviceWindowWidthSetting(lmc::SettingsStore *store);

// One run of vantu-viewer: connects the phone through the session manager, shows the device
// window bound to it as the main window would, prints every window and manager signal as a
// line, and shuts the manager down when the window is closed, the phone goes or the seconds
// are over.
class ViewerRun : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMinFormWidth = 480;
    static constexpr int kMaxFormWidth = 1080;
    static constexpr int kShutdownTimeoutMs = 4000;
    static constexpr int kShutdownGiveUpMs = 60000;

    ViewerRun(const ViewerOptions &options, lmc::IDeviceManage *manager,
              lmc::SettingsStore *settings, QTextStream *out, QObject *parent = nullptr);
    ~ViewerRun() override;

    void start();
    // Prints one event line, prefixed with the seconds since the start.
    void event(const QString &text);

    // 0 when the phone connected and the shutdown finished, 1 when it did not connect, 3 when
    // the shutdown never finished.
    int exitCode() const { return code; }

signals:
    void finished(int exitCode);

private:
    void connectWindow();
    void onDeviceConnected(bool success, const QString &serial, const QString &name,
                           const QSize &size);
    void onDeviceDisconnected(const QString &serial);
    void end(const QString &reason);
    void onShutdownFinished();

    ViewerOptions options;
    QPointer<lmc::IDeviceManage> manager;
    lmc::SettingsStore *settings;
    QTextStream *out;
    std::unique_ptr<VideoForm> window;
    QElapsedTimer clock;
    QTimer runTimer;
    QTimer shutdownGiveUp;
    bool ending = false;
    bool done = false;
    int code = 1;
};
