#pragma once

#include "core/session/settingsstore.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QRect>
#include <QSettings>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

#include <atomic>

// The user's options of the group "common" of userdata.ini, read whole by Config::userOptions.
struct UserOptions
{
    QString recordPath;
    quint32 bitRate = 2000000;
    int maxSizeIndex = 2;
    int recordFormatIndex = 0;
    int lockOrientationIndex = 0;
    bool recordScreen = false;
    bool recordBackground = false;
    bool reverseConnect = true;
    bool showFPS = false;
    bool windowOnTop = false;
    bool autoOffScreen = false;
    bool framelessWindow = false;
    bool keepAlive = false;
    bool simpleMode = false;
    bool autoUpdateDevice = true;
};

// Makes the folder with its parents when it does not exist; false (and a debug line) when that
// fails.
bool ensureDirExists(const QString &path);

// The program's settings over two UTF-8 INI files in the user's config folder:
//  - config.ini: start-up options of the mirroring core, only ever read (each read sees the
//    file as it is on disk, so an edited file counts from the next read, and it is never
//    rewritten, so its comments stay);
//  - userdata.ini: user options, per-phone nicknames, saved window rectangles, free strings of
//    the group "UserStr" and the group "newsetting" of later switches and window state.
// No other code opens these two files.
//
// Thread safety: every access to the two files and to the caches is serialised by one mutex, so
// batch workers may read (adbPath, pushFilePath, ...) while the GUI thread writes. Values stored
// without an explicit sync are flushed by the event loop and at the latest when the program ends.
class Config : public QObject, public lmc::SettingsStore
{
    Q_OBJECT

public:
    // The process-wide object, created on the first call and never deleted.
    static Config *instance();

    // Opens the two files in the current config folder. The program uses instance(); tests make
    // their own over a data folder of their own.
    explicit Config(QObject *parent = nullptr);
    ~Config() override;

    // Folders. Each call resolves the platform location again and makes the folder when missing.
    static QString appDataPath(); // per-user data folder
    static QString configDirPath(); // appDataPath() + "/config"
    static QString localAppDataPath(); // per-user local data folder
    // The device-side server file on this computer: the application folder + "/scrcpy-server".
    static QString localServerFilePath();

    // The folder to use for a platform data location: the location itself, or when the platform
    // gives none, the folder ".vantu" in the home directory (with a warning).
    static QString dataFolderOrFallback(const QString &platformLocation);

    // config.ini, group "common".
    QString adbPath() const;
    QString codecName() const;
    QString codecOptions() const;
    QString logLevel() const;
    int maxFps() const;
    QString pushFilePath() const;
    int renderExpiredFrames() const;
    QString serverDevicePath() const;
    QString serverVersion() const;

    // userdata.ini, group "common". A blank record path is replaced once by the default capture
    // folder (Pictures, else Documents, else the local data folder, + "/Vellora"), which is made
    // and stored; recordPath stays empty when it cannot be made.
    UserOptions userOptions();

    // NickName of the serial's group, default "Phone"; cached after the first read.
    QString deviceNickName(const QString &serial) override;

    // WindowRectX/Y/W/H of the key's group; 0 where missing (never saved: an invalid rectangle).
    QRect savedWindowRect(const QString &key) const override;
    void saveWindowRect(const QString &key, const QRect &rect) override;

    // Group "UserStr". The setter does not sync.
    QString userString(const QString &key) const override;
    void setUserString(const QString &key, const QString &value) override;

    // Group "newsetting". newSetting never syncs; setNewSetting syncs and returns false (with the
    // warning "Failed to persist setting") when the file could not be written.
    QVariant newSetting(const QString &key,
                        const QVariant &defaultValue = QVariant()) const override;
    bool setNewSetting(const QString &key, const QVariant &value) override;

    // config.ini common/AdbPath, trimmed; empty when not configured.
    QString configuredAdbPath() const override;

    // appDataPath(), for the lower layers that reach settings through the hook.
    QString dataFolderPath() const override;

    // Card width ("viewwidth", default 200), read on first use and cached; widths of 0 or less are
    // ignored by the setter.
    int viewWidth() override;
    void setViewWidth(int width);

    // "autoStartCast" (default true), read afresh on every call.
    bool autoStartCast() const;
    void setAutoStartCast(bool on);

    // "smallWindowControl" (default false), read once at construction; the getter only reads a
    // member, so it may be called on every input event.
    bool smallWindowControl() const override;
    void setSmallWindowControl(bool on);

    // userOptions().recordPath: the capture folder, made when missing; empty when it cannot be.
    QString captureFolder() override;

    // Writes pending changes of userdata.ini to disk now.
    void flush();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A value of config.ini's group "common", read as the file is on disk now.
    QVariant commonSetting(const QString &key, const QVariant &defaultValue) const;
    QString commonValue(const QString &key, const QString &defaultValue) const;
    int commonInt(const QString &key, int defaultValue) const;
    QVariant newSettingLocked(const QString &key, const QVariant &defaultValue) const;
    bool setNewSettingLocked(const QString &key, const QVariant &value);
    QString defaultCaptureFolderLocked();

    mutable QMutex m_mutex;
    QSharedPointer<QSettings> m_configFile;
    QSharedPointer<QSettings> m_userFile;
    QHash<QString, QString> m_nickNames;
    int m_viewWidth = 0;
    std::atomic<bool> m_smallWindowControl {false};
};
