#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStringList>
#include <QtTest>

// One run of vantu-kitgallery on the test's X server, with its stdout lines and the X11 tools
// that look at and drive its windows.
class GalleryRun
{
public:
    static constexpr int waitMs = 10000;

    GalleryRun(const QStringList &arguments,
               const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
    {
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(QStringLiteral(VANTU_KITGALLERY), arguments);
    }

    ~GalleryRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(waitMs);
        }
    }

    QProcess &process() { return m_process; }

    // Waits for a stdout line starting with prefix and returns it ("" on time-out).
    QString waitForLine(const QString &prefix)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < waitMs) {
            for (int i = m_consumed; i < m_lines.size(); ++i) {
                if (m_lines.at(i).startsWith(prefix)) {
                    m_consumed = i + 1;
                    return m_lines.at(i);
                }
            }
            if (!m_process.waitForReadyRead(100) && m_process.state() == QProcess::NotRunning) {
                readLines();
                break;
            }
            readLines();
        }
        return QString();
    }

    // The X11 window of a page once it was shown, found by its title (the toolkit may replace
    // the native window of a tool-tip window as it maps it).
    QString waitForWindow(const QString &page)
    {
        if (waitForLine(page + QStringLiteral(" shown ")).isEmpty()) {
            return QString();
        }
        QProcess search;
        search.start(QStringLiteral("xdotool"),
                     {QStringLiteral("search"), QStringLiteral("--name"),
                      QStringLiteral("^vantu-kitgallery %1$").arg(page)});
        search.waitForFinished(waitMs);
        return QString::fromUtf8(search.readAllStandardOutput()).split(QLatin1Char('\n')).first();
    }

    QStringList lines()
    {
        readLines();
        return m_lines;
    }

    // The window's absolute geometry as xwininfo reports it.
    static QRect windowGeometry(const QString &windowId)
    {
        QProcess info;
        info.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), windowId});
        info.waitForFinished(waitMs);
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        const auto field = [&text](const char *name) {
            const QRegularExpression re(QStringLiteral("%1:\\s*(-?\\d+)").arg(QLatin1String(name)));
            return re.match(text).captured(1).toInt();
        };
        return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
                     field("Height"));
    }

    static bool xdotool(const QStringList &arguments)
    {
        return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
    }

    // Presses the left button at from, moves to to, waits and releases.
    static void drag(const QPoint &from, const QPoint &to)
    {
        const auto number = [](int value) { return QString::number(value); };
        xdotool({QStringLiteral("mousemove"), number(from.x()), number(from.y())});
        QTest::qWait(100);
        xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
        QTest::qWait(100);
        const QPoint middle = (from + to) / 2;
        xdotool({QStringLiteral("mousemove"), number(middle.x()), number(middle.y())});
        QTest::qWait(50);
        xdotool({QStringLiteral("mousemove"), number(to.x()), number(to.y())});
        QTest::qWait(300);
        xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
        QTest::qWait(200);
    }

private:
    void readLines()
    {
        m_buffer += m_process.readAllStandardOutput();
        int end;
        while ((end = m_buffer.indexOf('\n')) >= 0) {
            m_lines << QString::fromUtf8(m_buffer.left(end));
            m_buffer.remove(0, end + 1);
        }
    }

    QProcess m_process;
    QByteArray m_buffer;
    QStringList m_lines;
    int m_consumed = 0;
};
