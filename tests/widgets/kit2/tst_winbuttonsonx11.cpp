#include "memorysettings.h"
#include "resources/resources.h"
#include "widgets/winbuttons.h"

#include <QApplication>
#include <QProcess>
#include <QVBoxLayout>
#include <QtTest>

namespace {

constexpr int toolTimeoutMs = 10000;

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(toolTimeoutMs)) {
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The X window of that exact title, looked up by name on the display.
QString windowNamed(const QString &title)
{
    const QStringList ids = run(QStringLiteral("xdotool"),
                                {QStringLiteral("search"), QStringLiteral("--name"),
                                 QStringLiteral("^%1$").arg(QRegularExpression::escape(title))})
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return ids.size() == 1 ? ids.first() : QString();
}

QString netWmState(const QString &id)
{
    return run(QStringLiteral("xprop"),
               {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_STATE")});
}

} // namespace

class TestWinButtonsOnX11 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pinSetsAndClearsAbove();
};

void TestWinButtonsOnX11::pinSetsAndClearsAbove()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty()) {
        QSKIP("xdotool and xprop are needed (tools/setup-debian.sh)");
    }
    initVantuResources();
    MemorySettings settings;
    const QString title =
        QStringLiteral("vantu-pin-check-%1").arg(QCoreApplication::applicationPid());
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *header = new WinButtons(&window);
    layout->addWidget(header);
    window.resize(320, 200);
    header->setHeaderType(WinButtons::CastHeader, title, QStringLiteral("form_indep"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QString id;
    QTRY_VERIFY(!(id = windowNamed(title)).isEmpty());
    QVERIFY(!netWmState(id).contains(QStringLiteral("_NET_WM_STATE_ABOVE")));

    header->pinButton()->click();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(!(id = windowNamed(title)).isEmpty());
    QTRY_VERIFY(netWmState(id).contains(QStringLiteral("_NET_WM_STATE_ABOVE")));

    header->pinButton()->click();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(!(id = windowNamed(title)).isEmpty());
    QTRY_VERIFY(!netWmState(id).contains(QStringLiteral("_NET_WM_STATE_ABOVE")));
    QCOMPARE(settings.newSettings.value(QStringLiteral("form_indep_ispin")), QVariant(0));
}

QTEST_MAIN(TestWinButtonsOnX11)
#include "tst_winbuttonsonx11.moc"
