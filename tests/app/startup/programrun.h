#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QtTest>

#include <csignal>

// One run of the program on the test's X server, over a HOME of its own, with the X11 tools
// that find and drive its windows.
class ProgramRun
{
public:
    static constexpr int waitMs = 20000;

    // program: the executable to run; by default the built one.
    ProgramRun(const QString &home, const QString &backendUrl,
               const QString &program = QStringLiteral(VANTU_PROGRAM))
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home);
        environment.insert("XDG_DATA_HOME", home + "/.local/share");
        environment.insert("XDG_CONFIG_HOME", home + "/.config");
        environment.insert("LANG", "zh_CN.UTF-8");
        environment.remove("LC_ALL");
        environment.remove("LANGUAGE");
        environment.insert("VANTU_API_BASE_URL", backendUrl);
        environment.insert("QT_QPA_PLATFORM", "xcb");
        // The start-up and update lines these tests read are debug lines of the program's rooms.
        if (!environment.contains("QT_LOGGING_RULES"))
            environment.insert("QT_LOGGING_RULES", "vantu.app.debug=true;vantu.backend.debug=true");
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(program, QStringList());
        m_process.waitForStarted(waitMs);
    }

    ~ProgramRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(waitMs);
        }
    }

    qint64 pid() const { return m_process.processId(); }

    // The id of the program's visible window whose title matches, once it shows ("" on time-out).
    QString waitForWindow(const QRegularExpression &title, int timeoutMs = waitMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs && m_process.state() == QProcess::Running) {
            const QString id = visibleWindow(title);
            if (!id.isEmpty()) {
                QTest::qWait(300); // let it take the keyboard focus
                return id;
            }
            QTest::qWait(100);
        }
        return QString();
    }

    QString visibleWindow(const QRegularExpression &title)
    {
        const QStringList ids = tool({"search", "--onlyvisible", "--pid", QString::number(pid())})
                                    .split('\n', Qt::SkipEmptyParts);
        for (const QString &id : ids) {
            if (title.match(tool({"getwindowname", id}).trimmed()).hasMatch()) {
                return id;
            }
        }
        return QString();
    }

    // Keys and text go to whatever window has the focus: the program's newest window must.
    static void keys(const QStringList &names)
    {
        for (const QString &name : names) {
            tool({"key", name});
            QTest::qWait(150);
        }
    }
    static void type(const QString &text)
    {
        tool({"type", "--delay", "20", text});
        QTest::qWait(150);
    }

    void terminate() { ::kill(pid_t(pid()), SIGTERM); }
    void interrupt() { ::kill(pid_t(pid()), SIGINT); }
    bool isRunning() const { return m_process.state() == QProcess::Running; }

    // A left click at a point of the window (its own coordinates).
    static void click(const QString &windowId, const QPoint &at)
    {
        tool({"mousemove", "--window", windowId, QString::number(at.x()), QString::number(at.y())});
        tool({"click", "1"});
    }
    // The window's size ("getwindowgeometry --shell" answers WIDTH= and HEIGHT=).
    static QSize windowSize(const QString &windowId)
    {
        QSize size;
        for (const QString &line : tool({"getwindowgeometry", "--shell", windowId}).split('\n')) {
            if (line.startsWith("WIDTH=")) {
                size.setWidth(line.mid(6).toInt());
            } else if (line.startsWith("HEIGHT=")) {
                size.setHeight(line.mid(7).toInt());
            }
        }
        return size;
    }

    // The exit status (0..255), or -1 when it did not end in time or crashed.
    int waitForExit(int timeoutMs = waitMs)
    {
        // waitForFinished is false for a process that has already ended.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.waitForFinished(timeoutMs);
        }
        if (m_process.state() != QProcess::NotRunning
            || m_process.exitStatus() != QProcess::NormalExit) {
            return -1;
        }
        return m_process.exitCode();
    }

    QString output()
    {
        m_output += QString::fromUtf8(m_process.readAll());
        return m_output;
    }

private:
    static QString tool(const QStringList &arguments)
    {
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), arguments);
        xdotool.waitForFinished(waitMs);
        return QString::fromUtf8(xdotool.readAllStandardOutput());
    }

    QProcess m_process;
    QString m_output;
};
