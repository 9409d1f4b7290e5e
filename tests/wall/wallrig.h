#pragma once

// A wall of fake phones on a bare scroll area, as the main window hosts it, for the tests of the
// wall's binding, relayout and card shape.

#include "views/videoview.h"
#include "wall/cardregistry.h"
#include "wall/devicewall.h"
#include "wall/wallcanvas.h"
#include "widgets/flowlayout.h"

#include "fakedevice.h"
#include "fakedevicemanage.h"
#include "settingssandbox.h"
#include "wallfixture.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

#include <memory>

constexpr int kRowHeight = 448 + 2; // portrait size 200 and spacing 2
constexpr int kCanvasWidth = 850; // 4 columns

// A wall of phones on a bare scroll area, as the main window hosts it.
struct WallRig
{
    explicit WallRig(int phones, int visibleRows = 5, int casting = -1)
    {
        manager.install();
        QStringList serials;
        for (int i = 0; i < phones; ++i)
            serials.append(QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0')));
        const int castingCount = casting < 0 ? phones : casting;
        roster.add(serials.mid(0, castingCount), LinkCasting);
        roster.add(serials.mid(castingCount), LinkOnline);
        for (int i = 0; i < castingCount; ++i)
            manager.addFake(serials.at(i));
        auto members = std::make_unique<TestMembership>();
        members->members = serials;
        wall = std::make_unique<DeviceWall>(&manager, &roster.list, std::move(members), nullptr,
                                            nullptr);
        area.setFrameShape(QFrame::NoFrame);
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.setWidgetResizable(true);
        canvas = new QWidget;
        layout = new FlowLayout(canvas, 0, 2, 2);
        area.setWidget(canvas);
        area.resize(kCanvasWidth + area.verticalScrollBar()->sizeHint().width(),
                    visibleRows * kRowHeight);
        area.show();
        binder =
            std::make_unique<WallCanvas>(wall.get(), &cards, &area, canvas, layout, &manager, 200);
        binder->installViewportWatcher();
        QObject::connect(area.verticalScrollBar(), &QScrollBar::valueChanged, binder.get(),
                         &WallCanvas::scheduleCanvasLayout);
        QObject::connect(area.verticalScrollBar(), &QScrollBar::rangeChanged, binder.get(),
                         &WallCanvas::scheduleCanvasLayout);
        QObject::connect(qApp, &QApplication::focusChanged, binder.get(),
                         &WallCanvas::scheduleCanvasLayout);
    }
    ~WallRig()
    {
        binder.reset();
        manager.uninstall();
    }

    // Runs passes until none is wanted.
    void settle()
    {
        QCoreApplication::processEvents();
        if (!binder->passCount())
            binder->applyCanvasLayout();
        for (int i = 0; i < 100 && binder->isRelayoutRequested(); ++i)
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // The registered cards that exist and are shown.
    QList<VideoView *> boundCards() const
    {
        QList<VideoView *> shown;
        cards.forEach([&](const CardRegistry::Card &card) {
            if (card->isVisible())
                shown.append(card);
        });
        return shown;
    }

    // Every shown card sits in its phone's cell and is bound to that phone's session.
    bool boundTruly()
    {
        const CanvasLayoutState &state = wall->canvas();
        for (VideoView *card : boundCards()) {
            const int position = state.positionIndex.value(card->serial(), -1);
            if (position < 0 || card->geometry() != canvasCellRect(state, position))
                return false;
            if (!card->isBoundTo(manager.device(card->serial()).data()))
                return false;
        }
        return true;
    }

    QStringList boundSerials() const
    {
        QStringList serials;
        for (VideoView *card : boundCards())
            serials.append(card->serial());
        return serials;
    }

    QStringList wallSerials(int from, int to) const
    {
        return wall->canvas().canvasSerials.mid(from, to - from);
    }

    int aliveCards() const { return canvas->findChildren<VideoView *>().size(); }

    SettingsSandbox settings;
    FakeDeviceManage manager;
    TestRoster roster;
    std::unique_ptr<DeviceWall> wall;
    CardRegistry cards;
    QScrollArea area;
    QWidget *canvas = nullptr;
    FlowLayout *layout = nullptr;
    std::unique_ptr<WallCanvas> binder;
};
