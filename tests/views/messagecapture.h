#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Records every Qt message of the test process (and still prints it), so that tests can check
// what was logged.
class MessageCapture
{
public:
    static void install() { previousHandler() = qInstallMessageHandler(&MessageCapture::handle); }

    static void clear() { messages().clear(); }

    // Messages of this type containing the text, case-insensitively.
    static int count(QtMsgType type, const QString &text)
    {
        const QString prefix = QString::number(type) + QLatin1Char(' ');
        int found = 0;
        for (const QString &message : messages()) {
            if (message.startsWith(prefix) && message.contains(text, Qt::CaseInsensitive))
                ++found;
        }
        return found;
    }

private:
    static QStringList &messages()
    {
        static QStringList recorded;
        return recorded;
    }

    static QtMessageHandler &previousHandler()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }

    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        messages().append(QString::number(type) + QLatin1Char(' ') + text);
        if (previousHandler())
            previousHandler()(type, context, text);
    }
};
