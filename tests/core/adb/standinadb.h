#pragma once

#include "core/session/settingsstore.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A small shell script that stands in for adb, installed as the configured adb program for as
// long as the object lives. Every call appends its arguments as one line to calls.log in the
// script's folder.
class StandInAdb : public lmc::SettingsStore
{
public:
    // body: shell commands; "$@" holds the arguments adb was given.
    explicit StandInAdb(const QString &body)
    {
        programPath = dir.filePath(QStringLiteral("adb"));
        QFile script(programPath);
        if (script.open(QIODevice::WriteOnly)) {
            script.write("#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + callLogPath().toUtf8() + "'\n"
                         + body.toUtf8() + "\n");
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        lmc::installSettingsStore(this);
    }
    ~StandInAdb() override { lmc::installSettingsStore(nullptr); }

    // Points the configured adb at a path where nothing exists.
    void makeMissing() { programPath = dir.filePath(QStringLiteral("no-such-adb")); }

    QString program() const { return programPath; }
    QString folder() const { return dir.path(); }
    QString callLogPath() const { return dir.filePath(QStringLiteral("calls.log")); }
    QStringList calls() const
    {
        QFile log(callLogPath());
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QString configuredAdbPath() const override { return programPath; }
    QVariant newSetting(const QString &, const QVariant &defaultValue) const override
    {
        return defaultValue;
    }
    bool setNewSetting(const QString &, const QVariant &) override { return false; }

private:
    QTemporaryDir dir;
    QString programPath;
};

// Prints every argument on a line of its own.
inline QString echoArgumentsScript()
{
    return QStringLiteral("for a in \"$@\"; do printf '%s\\n' \"$a\"; done");
}
