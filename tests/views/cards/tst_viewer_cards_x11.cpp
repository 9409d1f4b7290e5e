#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>

namespace {

constexpr int viewerTimeoutMs = 30000;
// Antialiasing and the screen's depth may move a channel a little.
constexpr int channelTolerance = 3;

bool isNear(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) <= channelTolerance
        && std::abs(a.green() - b.green()) <= channelTolerance
        && std::abs(a.blue() - b.blue()) <= channelTolerance;
}

} // namespace

// vantu-viewer's cards on a real X screen in each theme. No phone answers, so the cards wait
// in the lost state and show its colours.
class TestViewerCardsX11 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theScreenShowsTheRoles_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QColor>("border");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QColor>("headerFill");
        QTest::addColumn<QColor>("headerLine");
        QTest::newRow("light") << "light" << QColor("#D98A8A") << QColor("#FFFFFF")
                               << QColor("#FBF1F0") << QColor("#E4E7EC");
        QTest::newRow("dark") << "dark" << QColor("#A94A55") << QColor("#181E26")
                              << QColor("#321F24") << QColor("#28323E");
    }

    void theScreenShowsTheRoles()
    {
        QFETCH(QString, theme);
        QFETCH(QColor, border);
        QFETCH(QColor, fill);
        QFETCH(QColor, headerFill);
        QFETCH(QColor, headerLine);

        QTemporaryDir dir;
        const QString shot = dir.filePath(QStringLiteral("cards.png"));
        QProcess viewer;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), dir.path());
        viewer.setProcessEnvironment(env);
        viewer.start(qEnvironmentVariable("VANTU_TEST_BINARY_DIR")
                         + QStringLiteral("/bin/vantu-viewer"),
                     {QStringLiteral("--cards"), QStringLiteral("S1,S2"), QStringLiteral("--theme"),
                      theme, QStringLiteral("--seconds"), QStringLiteral("3"),
                      QStringLiteral("--screenshot"), shot});
        QVERIFY(viewer.waitForFinished(viewerTimeoutMs));
        const QString out = QString::fromUtf8(viewer.readAllStandardOutput());
        QVERIFY2(out.contains(QStringLiteral("screenshot path=")), qPrintable(out));
        const QImage screen(shot);
        QVERIFY(!screen.isNull());

        const QRegularExpression cardLine(
            QStringLiteral("card serial=(\\S+) screen=(-?\\d+),(-?\\d+),(\\d+),(\\d+)"));
        int cards = 0;
        for (auto it = cardLine.globalMatch(out); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const int x = m.captured(2).toInt();
            const int y = m.captured(3).toInt();
            const int w = m.captured(4).toInt();
            const int h = m.captured(5).toInt();
            const int midX = x + w / 2;
            // The card's margin is 3 px; the header lies below it, 30 px high.
            const QList<QPair<QPoint, QColor>> probes {
                {{midX, y}, border},
                {{x, y + h / 2}, border},
                {{midX, y + h - 1}, border},
                {{midX, y + h - 2}, fill},
                {{x + 1, y + h / 2}, fill},
                {{midX, y + 3 + 1}, headerFill},
                {{midX, y + 3 + 29}, headerLine},
            };
            for (const auto &[at, colour] : probes) {
                const QColor got = screen.pixelColor(at);
                QVERIFY2(isNear(got, colour),
                         qPrintable(QStringLiteral("%1 at %2,%3: %4, not %5")
                                        .arg(m.captured(1))
                                        .arg(at.x())
                                        .arg(at.y())
                                        .arg(got.name(), colour.name())));
            }
            ++cards;
        }
        QCOMPARE(cards, 2);
    }
};

QTEST_MAIN(TestViewerCardsX11)
#include "tst_viewer_cards_x11.moc"
