#pragma once

// Counts log lines from any thread, for tests that wait for or count what the code under test
// logged. Install one per test function; it forwards every line to the previous handler.

#include <QMutex>
#include <QStringList>
#include <QtGlobal>

class LogWatch
{
public:
    LogWatch()
    {
        QMutexLocker lock(&mutex());
        current() = this;
        previous() = qInstallMessageHandler(&LogWatch::handle);
    }
    ~LogWatch()
    {
        QMutexLocker lock(&mutex());
        qInstallMessageHandler(previous());
        current() = nullptr;
    }

    // Lines containing the text.
    int count(const QString &text) const
    {
        QMutexLocker lock(&mutex());
        int found = 0;
        for (const QString &line : lines)
            found += line.contains(text) ? 1 : 0;
        return found;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        QtMessageHandler forward = nullptr;
        {
            QMutexLocker lock(&mutex());
            if (current())
                current()->lines << text;
            forward = previous();
        }
        if (forward)
            forward(type, context, text);
    }
    static QMutex &mutex()
    {
        static QMutex lock;
        return lock;
    }
    static LogWatch *&current()
    {
        static LogWatch *watch = nullptr;
        return watch;
    }
    static QtMessageHandler &previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }

    QStringList lines;
};
