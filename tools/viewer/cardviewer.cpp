#include "tools/viewer/cardviewer.h"

#include "core/session/idevice.h"
#include "core/session/idevicemanage.h"
#include "views/videoview.h"

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QPixmap>
#include <QScreen>

namespace {
constexpr int viewerColumns = 4;
constexpr int cardSpacing = 8;
} // namespace

ViewerSettings::ViewerSettings(const ViewerOptions &options)
    : options(options)
{
    values.insert(QStringLiteral("appearance/themeMode"), options.theme);
    if (options.windowWidth > 0) {
        values.insert(QStringLiteral("indepformwidth"), options.windowWidth);
    }
}

QVariant ViewerSettings::newSetting(const QString &key, const QVariant &defaultValue) const
{
    return values.value(key, defaultValue);
}

bool ViewerSettings::setNewSetting(const QString &key, const QVariant &value)
{
    values.insert(key, value);
    return true;
}

CardViewer::CardViewer(const ViewerOptions &options, lmc::IDeviceManage *manager, QTextStream *out,
                       QWidget *parent)
    : QScrollArea(parent)
    , options(options)
    , manager(manager)
    , out(out)
{
    auto *canvas = new QWidget;
    auto *grid = new QGridLayout(canvas);
    grid->setSpacing(cardSpacing);
    setWidget(canvas);
    setWidgetResizable(true);
    for (int i = 0; i < options.cardSerials.size(); ++i) {
        addCard(options.cardSerials.at(i), i + 1);
        grid->addWidget(cards.last(), i / viewerColumns, i % viewerColumns);
    }
    grid->setRowStretch(grid->rowCount(), 1);
    grid->setColumnStretch(viewerColumns, 1);

    connect(manager, &lmc::IDeviceManage::deviceConnected, this,
            [this](bool success, const QString &serial, const QString &name, const QSize &size) {
                print(QStringLiteral("deviceConnected serial=%1 success=%2 name=\"%3\" size=%4x%5")
                          .arg(serial)
                          .arg(success ? 1 : 0)
                          .arg(name)
                          .arg(size.width())
                          .arg(size.height()));
                // A failed start leaves the cards waiting; its session is on its way out.
                if (success) {
                    bindInWallOrder();
                }
            });
    connect(manager, &lmc::IDeviceManage::deviceDisconnected, this, [this](const QString &serial) {
        print(QStringLiteral("deviceDisconnected serial=%1").arg(serial));
        if (VideoView *view = card(serial)) {
            view->setConnectionLost(
                true, QCoreApplication::translate("VideoView", "连接中断 · 点击重连"));
            view->setControlFocus(false);
            view->show();
        }
    });
}

VideoView *CardViewer::card(const QString &serial) const
{
    for (const QPointer<VideoView> &view : cards) {
        if (view && view->serial() == serial) {
            return view;
        }
    }
    return nullptr;
}

void CardViewer::addCard(const QString &serial, int number)
{
    auto *view = new VideoView(widget());
    view->setLandscape(false);
    view->setCardWidth(options.cardWidth);
    view->setSerial(serial);
    view->setGroupMember(true);
    view->setDeviceTitle(serial, QString::number(number));
    view->setMirroring(false);
    cards.append(view);

    const QString prefix = QStringLiteral("card serial=%1 signal=").arg(serial);
    connect(view, &VideoView::bindingRetentionChanged, this,
            [this, prefix] { print(prefix + QStringLiteral("bindingRetentionChanged")); });
    connect(view, &VideoView::dropFiles, this, [this, prefix](const QList<QUrl> &urls) {
        QStringList names;
        for (const QUrl &url : urls) {
            names.append(url.toString());
        }
        print(prefix + QStringLiteral("dropFiles urls=%1").arg(names.join(QLatin1Char(','))));
    });
    connect(view, &VideoView::orientationChangeRequested, this,
            [this, prefix] { print(prefix + QStringLiteral("orientationChangeRequested")); });
    const auto withSerial = [this, prefix](const char *name) {
        return [this, prefix, name](const QString &serial) {
            print(prefix + QString::fromLatin1(name) + QStringLiteral(" serial=") + serial);
        };
    };
    connect(view, &VideoView::controlRequested, this, withSerial("controlRequested"));
    connect(view, &VideoView::mainControlRequested, this, withSerial("mainControlRequested"));
    connect(view, &VideoView::reconnectRequested, this, withSerial("reconnectRequested"));
    connect(view, &VideoView::removeRequested, this, withSerial("removeRequested"));
    connect(view, &VideoView::openForm, this, withSerial("openForm"));
    connect(view, &VideoView::reorderRequested, this,
            [this, prefix](const QString &source, const QString &target) {
                print(prefix
                      + QStringLiteral("reorderRequested source=%1 target=%2").arg(source, target));
            });
    connect(view, &VideoView::canvasSelectRequested, this,
            [this, prefix](const QString &serial, Qt::KeyboardModifiers modifiers) {
                print(prefix
                      + QStringLiteral("canvasSelectRequested serial=%1 modifiers=%2")
                            .arg(serial)
                            .arg(int(modifiers)));
            });
}

void CardViewer::connectAll()
{
    const QString serverFile = options.serverFile.isEmpty()
        ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("scrcpy-server"))
        : options.serverFile;
    for (const QString &serial : qAsConst(options.cardSerials)) {
        lmc::SessionOptions params;
        params.serial = serial;
        params.serverLocalPath = serverFile;
        params.reverseConnect = !options.forward;
        if (!manager->connectDevice(params)) {
            print(QStringLiteral("connectDevice refused serial=%1").arg(serial));
        }
    }
}

void CardViewer::bindInWallOrder()
{
    if (!manager) {
        return;
    }
    for (const QPointer<VideoView> &view : qAsConst(cards)) {
        if (!view) {
            continue;
        }
        lmc::IDevice *session = manager->device(view->serial());
        if (!session) {
            continue;
        }
        if (!view->isBoundTo(session)) {
            view->setConnectionLost(false, view->serial());
            view->bindDevice(session);
        }
    }
}

void CardViewer::unbindAll()
{
    for (const QPointer<VideoView> &view : qAsConst(cards)) {
        if (view) {
            view->unbindDevice();
        }
    }
}

bool CardViewer::saveScreenshot(const QString &path)
{
    QScreen *shown = screen();
    if (!shown || !shown->grabWindow(0).save(path, "PNG")) {
        print(QStringLiteral("screenshot failed path=%1").arg(path));
        return false;
    }
    print(QStringLiteral("screenshot path=%1").arg(path));
    for (const QPointer<VideoView> &view : qAsConst(cards)) {
        if (view) {
            const QPoint at = view->mapToGlobal(QPoint(0, 0));
            print(QStringLiteral("card serial=%1 screen=%2,%3,%4,%5")
                      .arg(view->serial())
                      .arg(at.x())
                      .arg(at.y())
                      .arg(view->width())
                      .arg(view->height()));
        }
    }
    return true;
}

void CardViewer::print(const QString &line)
{
    *out << line << '\n';
    out->flush();
}
