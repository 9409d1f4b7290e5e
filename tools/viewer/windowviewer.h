#pragma once

#include "tools/viewer/vieweroptions.h"

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QTextStream>

#include <memory>

class VideoForm;

namespace lmc {
class IDeviceManage;
class SettingsStore;
} // namespace lmc

// The device window's width setting ("indepformwidth") as the main window applies it: the
// stored value (480 by default) limited to 480..1080 and stored back.
int applyDeviceWindowWidthSetting(lmc::SettingsStore *store);

// The device window of vantu-viewer, driven as the main window drives it: made hidden at the
// width setting, bound by the kit's sequence when the phone's session reports its start, unbound
// and hidden on formClose and when the phone goes. Every window signal is printed as a line.
class WindowViewer : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMinFormWidth = 480;
    static constexpr int kMaxFormWidth = 1080;

    WindowViewer(const ViewerOptions &options, lmc::IDeviceManage *manager,
                 lmc::SettingsStore *settings, QTextStream *out, QObject *parent = nullptr);
    ~WindowViewer() override;

    // Asks the manager to connect the phone, unless a card already asked for it.
    void connectPhone();
    // Detaches the window from its session and hides it (before the manager shuts down).
    void unbind();
    VideoForm *window() const { return form.get(); }

signals:
    // The window has nothing more to show: closed by the user, the phone failed or went.
    void done();

private:
    void connectWindowSignals();
    void print(const QString &line);

    ViewerOptions options;
    QPointer<lmc::IDeviceManage> manager;
    QTextStream *out;
    std::unique_ptr<VideoForm> form;
};
