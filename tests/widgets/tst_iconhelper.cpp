#include "widgets/iconhelper.h"
#include "widgets/workbenchtheme.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <thread>

namespace {

// The glyph drawn black on white at 32 px.
QImage renderGlyph(const QFont &iconFont, QChar glyph)
{
    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    QFont font = iconFont;
    font.setPixelSize(32);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, QString(glyph));
    return image;
}

int inkedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    return count;
}

} // namespace

class TestIconHelper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs first: the helper may be made from any thread and still belongs to the application.
    void createdFromAWorkerThread()
    {
        IconHelper *made = nullptr;
        std::thread worker([&made] { made = IconHelper::instance(); });
        worker.join();
        QVERIFY(made);
        QCOMPARE(IconHelper::instance(), made);
        QCOMPARE(made->thread(), qApp->thread());
        QCOMPARE(made->parent(), qApp);
    }

    void fontRegistersWithTheGlyphsInUse()
    {
        const QFont font = IconHelper::instance()->font();
        QCOMPARE(font.family(), QStringLiteral("FontAwesome"));
        const QFontMetrics metrics(font);
        // Every glyph the program's buttons use.
        for (const ushort code :
             {0xF011, 0xF015, 0xF027, 0xF028, 0xF030, 0xF048, 0xF051, 0xF053, 0xF08E, 0xF0B2,
              0xF0C0, 0xF0FE, 0xF103, 0xF14B, 0xF185, 0xF186, 0xF1F8, 0xF24D}) {
            QVERIFY2(metrics.inFont(QChar(code)), qPrintable(QString::number(code, 16)));
        }
    }

    void glyphsRender()
    {
        const QFont font = IconHelper::instance()->font();
        const QImage moon = renderGlyph(font, QChar(0xF186));
        const QImage sun = renderGlyph(font, QChar(0xF185));
        QVERIFY(inkedPixels(moon) > 50);
        QVERIFY(inkedPixels(sun) > 50);
        // Real glyphs, not the same replacement box twice.
        QVERIFY(moon != sun);
    }

    void setIconGivesEachButtonItsOwnSize_data()
    {
        QTest::addColumn<bool>("themed");
        QTest::newRow("plain") << false;
        QTest::newRow("under the application sheet") << true;
    }

    void setIconGivesEachButtonItsOwnSize()
    {
        QFETCH(bool, themed);
        WorkbenchTheme theme;
        if (themed) {
            theme.applyMode(WorkbenchTheme::Dark);
        }
        QToolButton small;
        QPushButton large;
        IconHelper::instance()->setIcon(&small, QChar(0xF186), 12);
        IconHelper::instance()->setIcon(&large, QChar(0xF185), 20);
        small.ensurePolished();
        large.ensurePolished();

        QCOMPARE(small.text(), QString(QChar(0xF186)));
        QCOMPARE(large.text(), QString(QChar(0xF185)));
        QCOMPARE(small.property("iconFont").toBool(), true);
        QCOMPARE(small.font().pointSize(), 12);
        QCOMPARE(large.font().pointSize(), 20);
        QCOMPARE(small.font().family(), QStringLiteral("FontAwesome"));
        QCOMPARE(large.font().family(), QStringLiteral("FontAwesome"));

        if (themed) {
            // A mode switch re-polishes everything; the glyph buttons keep family and size.
            theme.applyMode(WorkbenchTheme::Light);
            QCOMPARE(small.font().pointSize(), 12);
            QCOMPARE(small.font().family(), QStringLiteral("FontAwesome"));
            theme.applyMode(WorkbenchTheme::Light);
        }
        IconHelper::instance()->setIcon(nullptr, QChar(0xF186), 12);
    }
};

QTEST_MAIN(TestIconHelper)
#include "tst_iconhelper.moc"
