#pragma once

#include "core/session/settingsstore.h"
#include "tools/viewer/vieweroptions.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QScrollArea>
#include <QTextStream>

class VideoView;

namespace lmc {
class IDeviceManage;
}

// The settings the viewer's cards read: what its command line says, nothing stored.
class ViewerSettings : public lmc::SettingsStore
{
public:
    explicit ViewerSettings(const ViewerOptions &options);

    QString configuredAdbPath() const override { return QString(); }
    QVariant newSetting(const QString &key, const QVariant &defaultValue) const override;
    bool setNewSetting(const QString &key, const QVariant &value) override;
    bool smallWindowControl() const override { return options.smallWindowControl; }
    int viewWidth() override { return options.cardWidth; }

private:
    ViewerOptions options;
    QHash<QString, QVariant> values;
};

// The cards of vantu-viewer in a scroll area, driven as the wall drives them: each card is
// pointed at its serial, waits, and is bound when the phone's session reports its start; a
// disconnect puts it into the lost state. Every card signal and manager report is printed.
class CardViewer : public QScrollArea
{
    Q_OBJECT
public:
    CardViewer(const ViewerOptions &options, lmc::IDeviceManage *manager, QTextStream *out,
               QWidget *parent = nullptr);

    // Asks the manager to connect every phone.
    void connectAll();
    // Unbinds every card (before the manager shuts down).
    void unbindAll();
    // Saves the screen as PNG and prints "card serial=S screen=x,y,w,h" per card; false when
    // the file could not be written.
    bool saveScreenshot(const QString &path);

private:
    VideoView *card(const QString &serial) const;
    void addCard(const QString &serial, int number);
    void bindInWallOrder();
    void print(const QString &line);

    ViewerOptions options;
    QPointer<lmc::IDeviceManage> manager;
    QTextStream *out;
    QList<QPointer<VideoView>> cards;
};
