// The wall's card orientation over fake sessions: a toggle from a card or the scope bar flips
// and stores it, the wall is laid out again so every card sits in a cell of its own shape, and
// the device window's picture is followed only while the option is on.
#include "app/config.h"
#include "views/videoform.h"
#include "wall/cardorientation.h"
#include "wall/fleetscopebar.h"
#include "wall/groupcontroller.h"

#include "../wallrig.h"
#include "yuvframes.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

const QSize portraitPicture(720, 1280);

// Every shown card has the orientation, sits in its phone's cell, the cell has the card's
// shape, and no two cards overlap. Empty when so, else what is wrong.
QString wrongCards(WallRig &rig, bool landscape)
{
    const CanvasLayoutState &state = rig.wall->canvas();
    const QList<VideoView *> shown = rig.boundCards();
    if (shown.isEmpty())
        return QStringLiteral("no card shown");
    if ((state.cellSize.width() > state.cellSize.height()) != landscape)
        return QStringLiteral("cell %1x%2")
            .arg(state.cellSize.width())
            .arg(state.cellSize.height());
    for (VideoView *card : shown) {
        const int position = state.positionIndex.value(card->serial(), -1);
        if (card->isLandscape() != landscape)
            return card->serial() + QStringLiteral(" keeps its shape");
        if (card->geometry() != canvasCellRect(state, position))
            return card->serial() + QStringLiteral(" outside its cell");
        for (VideoView *other : shown) {
            if (other != card && other->geometry().intersects(card->geometry()))
                return card->serial() + QStringLiteral(" overlaps ") + other->serial();
        }
    }
    return QString();
}

} // namespace

class TestCardOrientation : public QObject
{
    Q_OBJECT

    // Eight phones, the device window bound to the first.
    struct Rig : WallRig
    {
        Rig()
            : WallRig(8)
        {
            window.setFormWidth(480);
            group.setDeviceWindow(&window);
        }
        bool stored() const
        {
            return settings.readBackNewSetting(CardOrientation::landscapeKey).toBool();
        }
        // The window shows a picture of that size from its phone.
        void showPicture(const QSize &size)
        {
            FakeDevice *phone = manager.fake(QStringLiteral("P0000"));
            window.setSerial(phone->serial());
            phone->registerObserver(&window);
            window.show();
            phone->runPacingPass();
            phone->deliverFrame(yuvframes::blank(size));
            phone->unregisterObserver(&window);
        }
        GroupController group {&manager};
        VideoForm window;
    };

private Q_SLOTS:
    void storedOrientationIsTakenAtConstruction()
    {
        Rig rig;
        rig.settings.config().setNewSetting(CardOrientation::landscapeKey, true);
        CardOrientation orientation(rig.binder.get(), &rig.group);
        QVERIFY(orientation.isLandscape());
        QVERIFY(rig.binder->isLandscape());
        rig.settle();
        QCOMPARE(wrongCards(rig, true), QString());
    }

    void toggleFromACardOrTheScopeBarFlipsStoresAndRelayouts()
    {
        Rig rig;
        rig.settle();
        CardOrientation orientation(rig.binder.get(), &rig.group);
        QCOMPARE(wrongCards(rig, false), QString());
        QSignalSpy reported(&orientation, &CardOrientation::landscapeChanged);
        connect(rig.binder.get(), &WallCanvas::orientationToggleRequested, &orientation,
                &CardOrientation::toggleCardOrientation);

        // A card's rotate button.
        emit rig.boundCards().first()->orientationChangeRequested();
        QVERIFY(orientation.isLandscape());
        QVERIFY(rig.stored());
        QCOMPARE(reported.size(), 1);
        QCOMPARE(reported.first().first().toBool(), true);
        // Without anything else happening, the pass comes and places the cards anew.
        QVERIFY(rig.binder->isRelayoutRequested());
        rig.settle();
        QCOMPARE(wrongCards(rig, true), QString());

        // The scope bar asks for what is already shown: nothing; for the other: back.
        orientation.requestHorizontal(true);
        QCOMPARE(reported.size(), 1);
        orientation.requestHorizontal(false);
        QVERIFY(!orientation.isLandscape());
        QVERIFY(!rig.stored());
        QCOMPARE(reported.size(), 2);
        QCOMPARE(reported.last().first().toBool(), false);
        rig.settle();
        QCOMPARE(wrongCards(rig, false), QString());
    }

    void scopeBarSegmentFollowsWithoutAskingAgain()
    {
        Rig rig;
        rig.settle();
        CardOrientation orientation(rig.binder.get(), &rig.group);
        FleetScopeBar bar;
        bar.resize(1400, bar.sizeHint().height());
        bar.show();
        connect(&bar, &FleetScopeBar::horizontalRequested, &orientation,
                &CardOrientation::requestHorizontal);
        connect(&orientation, &CardOrientation::landscapeChanged, &bar,
                &FleetScopeBar::setHorizontal);
        QSignalSpy requested(&bar, &FleetScopeBar::horizontalRequested);
        auto *landscape = bar.findChild<QPushButton *>(QStringLiteral("canvasLandscapeButton"));
        auto *portrait = bar.findChild<QPushButton *>(QStringLiteral("canvasPortraitButton"));
        QVERIFY(landscape && portrait);

        QTest::mouseClick(landscape, Qt::LeftButton);
        QCOMPARE(requested.size(), 1);
        QVERIFY(orientation.isLandscape());
        QVERIFY(rig.stored());
        QVERIFY(bar.isHorizontal());
        QVERIFY(landscape->isChecked());
        rig.settle();
        QCOMPARE(wrongCards(rig, true), QString());

        // A card's toggle moves the segment back, and the bar asks for nothing.
        orientation.toggleCardOrientation();
        QCOMPARE(requested.size(), 1);
        QVERIFY(!bar.isHorizontal());
        QVERIFY(portrait->isChecked());
        QVERIFY(!rig.stored());
        rig.settle();
        QCOMPARE(wrongCards(rig, false), QString());
    }

    void deviceWindowIsFollowedOnlyWithTheOptionOn()
    {
        Rig rig;
        rig.settle();
        CardOrientation orientation(rig.binder.get(), &rig.group);
        connect(&rig.window, &VideoForm::hvChange, &orientation,
                &CardOrientation::followDeviceOrientation);
        QSignalSpy reported(&orientation, &CardOrientation::landscapeChanged);
        rig.showPicture(portraitPicture);

        // Option off: the picture turns, the cards stay.
        rig.showPicture(portraitPicture.transposed());
        QVERIFY(!rig.window.isPortrait());
        QVERIFY(!orientation.isLandscape());
        QCOMPARE(reported.size(), 0);
        rig.settle();
        QCOMPARE(wrongCards(rig, false), QString());

        // Option on: turning back and forth is followed, each time laid out again.
        rig.settings.config().setNewSetting(CardOrientation::followWindowKey, true);
        rig.showPicture(portraitPicture);
        QVERIFY(!orientation.isLandscape());
        rig.showPicture(portraitPicture.transposed());
        QVERIFY(orientation.isLandscape());
        QVERIFY(rig.stored());
        QVERIFY(rig.binder->isRelayoutRequested());
        rig.settle();
        QCOMPARE(wrongCards(rig, true), QString());
        QCOMPARE(reported.size(), 2);
        QCOMPARE(reported.last().first().toBool(), true);
    }

    void switchingTheOptionOnAdoptsTheBoundWindowsPicture()
    {
        Rig rig;
        rig.settle();
        CardOrientation orientation(rig.binder.get(), &rig.group);
        rig.showPicture(portraitPicture.transposed());

        // Switched off, or with the window bound to nothing: no change.
        orientation.followFormOrientation(false);
        QVERIFY(!orientation.isLandscape());
        rig.window.setSerial(QString());
        orientation.followFormOrientation(true);
        QVERIFY(!orientation.isLandscape());
        QVERIFY(!rig.stored());

        rig.window.setSerial(QStringLiteral("P0000"));
        orientation.followFormOrientation(true);
        QVERIFY(orientation.isLandscape());
        QVERIFY(rig.stored());
        QVERIFY(rig.binder->isRelayoutRequested());
        rig.settle();
        QCOMPARE(wrongCards(rig, true), QString());

        // Without a window there is nothing to adopt.
        GroupController noWindow(&rig.manager);
        CardOrientation alone(rig.binder.get(), &noWindow);
        alone.followFormOrientation(true);
        QVERIFY(alone.isLandscape());
    }
};

QTEST_MAIN(TestCardOrientation)
#include "tst_cardorientation.moc"
