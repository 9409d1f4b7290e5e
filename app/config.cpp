#include "app/config.h"

#include "app/applog.h"
#include "core/adb/adbpath.h"
#include "core/session/sessionoptions.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMutexLocker>
#include <QStandardPaths>

namespace {

const QString commonGroup = QStringLiteral("common");
const QString newSettingGroup = QStringLiteral("newsetting");
const QString userStringGroup = QStringLiteral("UserStr");
const QString defaultNickName = QString::fromLatin1(lmc::kDefaultDeviceNickName);
const QString captureSubFolder = QStringLiteral("Vellora");
const QString fallbackFolderName = QStringLiteral(".vantu");

QString platformFolder(QStandardPaths::StandardLocation location, const char *foundText)
{
    const QString base = Config::dataFolderOrFallback(QStandardPaths::writableLocation(location));
    ensureDirExists(base);
    qCDebug(lcApp) << foundText << base;
    return base;
}

QSharedPointer<QSettings> openIni(const QString &path)
{
    auto settings = QSharedPointer<QSettings>::create(path, QSettings::IniFormat);
    settings->setIniCodec("UTF-8");
    return settings;
}

void flushInstanceAtExit()
{
    Config::instance()->flush();
}

} // namespace

bool ensureDirExists(const QString &path)
{
    QDir dir(path);
    if (dir.exists()) {
        return true;
    }
    if (!dir.mkpath(QStringLiteral("."))) {
        qCDebug(lcApp) << "Failed to create directory.";
        return false;
    }
    return true;
}

Config *Config::instance()
{
    // A function-local static is created once even when two threads ask at the same time.
    static Config *const config = [] {
        auto *created = new Config;
        qAddPostRoutine(flushInstanceAtExit);
        return created;
    }();
    return config;
}

Config::Config(QObject *parent)
    : QObject(parent)
{
    qCDebug(lcApp) << "开始";
    m_nickNames.clear();
    const QString folder = configDirPath();
    m_configFile = openIni(folder + QStringLiteral("/config.ini"));
    m_userFile = openIni(folder + QStringLiteral("/userdata.ini"));
    // The library flushes unsynced changes from the event loop; that flush goes through
    // eventFilter so that it holds the same lock as every other access.
    m_userFile->installEventFilter(this);
    qCDebug(lcApp) << "userdata.ini groups:" << m_userFile->childGroups();
    m_smallWindowControl =
        lmc::settingFlag(newSetting(QStringLiteral("smallWindowControl"), false), false);
}

Config::~Config()
{
    flush();
}

QString Config::dataFolderOrFallback(const QString &platformLocation)
{
    if (!platformLocation.isEmpty()) {
        return platformLocation;
    }
    // Without this the files would land in "/config" at the root of the file system.
    const QString fallback = QDir::home().filePath(fallbackFolderName);
    qWarning() << "Failed to get Roaming AppData path."
               << "Using" << fallback;
    return fallback;
}

QString Config::appDataPath()
{
    return platformFolder(QStandardPaths::AppDataLocation, "Local AppData Roaming Path:");
}

QString Config::configDirPath()
{
    const QString folder = appDataPath() + QStringLiteral("/config");
    ensureDirExists(folder);
    return folder;
}

QString Config::localAppDataPath()
{
    return platformFolder(QStandardPaths::AppLocalDataLocation, "Local AppData Path:");
}

QString Config::localServerFilePath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/scrcpy-server");
}

QVariant Config::commonSetting(const QString &key, const QVariant &defaultValue) const
{
    QMutexLocker lock(&m_mutex);
    // Re-reads the file only when it changed on disk; a read-only settings object never writes.
    m_configFile->sync();
    m_configFile->beginGroup(commonGroup);
    const QVariant value = m_configFile->value(key, defaultValue);
    m_configFile->endGroup();
    return value;
}

QString Config::commonValue(const QString &key, const QString &defaultValue) const
{
    return commonSetting(key, defaultValue).toString();
}

int Config::commonInt(const QString &key, int defaultValue) const
{
    return commonSetting(key, defaultValue).toInt();
}

QString Config::configuredAdbPath() const
{
    return commonValue(QStringLiteral("AdbPath"), QString()).trimmed();
}

QString Config::dataFolderPath() const
{
    return appDataPath();
}

QString Config::adbPath() const
{
    // The one resolution every adb user of the program shares.
    return lmc::adbProgramFor(configuredAdbPath());
}

QString Config::codecName() const
{
    return commonValue(QStringLiteral("CodecName"), QString());
}

QString Config::codecOptions() const
{
    return commonValue(QStringLiteral("CodecOptions"), QString());
}

QString Config::logLevel() const
{
    return commonValue(QStringLiteral("LogLevel"), QStringLiteral("info"));
}

int Config::maxFps() const
{
    return commonInt(QStringLiteral("MaxFps"), 0);
}

QString Config::pushFilePath() const
{
    return commonValue(QStringLiteral("PushFilePath"), QStringLiteral("/sdcard/"));
}

int Config::renderExpiredFrames() const
{
    return commonInt(QStringLiteral("RenderExpiredFrames"), 0);
}

QString Config::serverDevicePath() const
{
    return commonValue(QStringLiteral("ServerPath"),
                       QLatin1String(lmc::SessionOptions::kDefaultServerPath));
}

QString Config::serverVersion() const
{
    return commonValue(QStringLiteral("ServerVersion"),
                       QLatin1String(lmc::SessionOptions::kDefaultServerVersion));
}

UserOptions Config::userOptions()
{
    QMutexLocker lock(&m_mutex);
    UserOptions options;
    QSettings &file = *m_userFile;
    file.beginGroup(commonGroup);
    options.recordPath = file.value(QStringLiteral("RecordPath")).toString();
    options.bitRate = file.value(QStringLiteral("BitRate"), options.bitRate).toUInt();
    options.maxSizeIndex = file.value(QStringLiteral("MaxSizeIndex"), options.maxSizeIndex).toInt();
    options.recordFormatIndex =
        file.value(QStringLiteral("RecordFormatIndex"), options.recordFormatIndex).toInt();
    options.lockOrientationIndex =
        file.value(QStringLiteral("LockDirectionIndex"), options.lockOrientationIndex).toInt();
    options.framelessWindow =
        file.value(QStringLiteral("FramelessWindow"), options.framelessWindow).toBool();
    options.recordScreen =
        file.value(QStringLiteral("RecordScreen"), options.recordScreen).toBool();
    options.recordBackground =
        file.value(QStringLiteral("RecordBackGround"), options.recordBackground).toBool();
    options.reverseConnect =
        file.value(QStringLiteral("ReverseConnect"), options.reverseConnect).toBool();
    options.showFPS = file.value(QStringLiteral("ShowFPS"), options.showFPS).toBool();
    options.windowOnTop = file.value(QStringLiteral("WindowOnTop"), options.windowOnTop).toBool();
    options.autoOffScreen =
        file.value(QStringLiteral("AutoOffScreen"), options.autoOffScreen).toBool();
    options.keepAlive = file.value(QStringLiteral("KeepAlive"), options.keepAlive).toBool();
    options.simpleMode = file.value(QStringLiteral("SimpleMode"), options.simpleMode).toBool();
    options.autoUpdateDevice =
        file.value(QStringLiteral("AutoUpdateDevice"), options.autoUpdateDevice).toBool();
    file.endGroup();

    if (options.recordPath.trimmed().isEmpty()) {
        options.recordPath = defaultCaptureFolderLocked();
    }
    return options;
}

QString Config::defaultCaptureFolderLocked()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (base.isEmpty()) {
        base = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }
    if (base.isEmpty()) {
        base = localAppDataPath();
    }
    const QString folder = base.isEmpty() ? QString() : QDir(base).filePath(captureSubFolder);
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        qWarning() << "Could not create default capture directory:" << folder;
        return QString();
    }
    const QString cleaned = QDir::cleanPath(folder);
    m_userFile->beginGroup(commonGroup);
    m_userFile->setValue(QStringLiteral("RecordPath"), cleaned);
    m_userFile->endGroup();
    m_userFile->sync();
    if (m_userFile->status() != QSettings::NoError) {
        qWarning() << "Default capture directory could not be persisted:" << cleaned;
    }
    return cleaned;
}

QString Config::deviceNickName(const QString &serial)
{
    QMutexLocker lock(&m_mutex);
    const auto cached = m_nickNames.constFind(serial);
    if (cached != m_nickNames.constEnd()) {
        return cached.value();
    }
    m_userFile->beginGroup(serial);
    const QString name = m_userFile->value(QStringLiteral("NickName"), defaultNickName).toString();
    m_userFile->endGroup();
    m_nickNames.insert(serial, name);
    return name;
}

QRect Config::savedWindowRect(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    m_userFile->beginGroup(key);
    const QRect rect(m_userFile->value(QStringLiteral("WindowRectX"), 0).toInt(),
                     m_userFile->value(QStringLiteral("WindowRectY"), 0).toInt(),
                     m_userFile->value(QStringLiteral("WindowRectW"), 0).toInt(),
                     m_userFile->value(QStringLiteral("WindowRectH"), 0).toInt());
    m_userFile->endGroup();
    return rect;
}

void Config::saveWindowRect(const QString &key, const QRect &rect)
{
    QMutexLocker lock(&m_mutex);
    m_userFile->beginGroup(key);
    m_userFile->setValue(QStringLiteral("WindowRectX"), rect.left());
    m_userFile->setValue(QStringLiteral("WindowRectY"), rect.top());
    m_userFile->setValue(QStringLiteral("WindowRectW"), rect.width());
    m_userFile->setValue(QStringLiteral("WindowRectH"), rect.height());
    m_userFile->endGroup();
    m_userFile->sync();
}

QString Config::userString(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    m_userFile->beginGroup(userStringGroup);
    const QString value = m_userFile->value(key, QString()).toString();
    m_userFile->endGroup();
    return value;
}

void Config::setUserString(const QString &key, const QString &value)
{
    QMutexLocker lock(&m_mutex);
    m_userFile->beginGroup(userStringGroup);
    m_userFile->setValue(key, value);
    m_userFile->endGroup();
}

QVariant Config::newSettingLocked(const QString &key, const QVariant &defaultValue) const
{
    m_userFile->beginGroup(newSettingGroup);
    const QVariant value = m_userFile->value(key, defaultValue);
    m_userFile->endGroup();
    return value;
}

bool Config::setNewSettingLocked(const QString &key, const QVariant &value)
{
    m_userFile->beginGroup(newSettingGroup);
    m_userFile->setValue(key, value);
    m_userFile->endGroup();
    m_userFile->sync();
    const QSettings::Status status = m_userFile->status();
    if (status != QSettings::NoError) {
        qWarning() << "Failed to persist setting" << key << "QSettings status"
                   << static_cast<int>(status);
        return false;
    }
    return true;
}

QVariant Config::newSetting(const QString &key, const QVariant &defaultValue) const
{
    QMutexLocker lock(&m_mutex);
    return newSettingLocked(key, defaultValue);
}

bool Config::setNewSetting(const QString &key, const QVariant &value)
{
    QMutexLocker lock(&m_mutex);
    return setNewSettingLocked(key, value);
}

int Config::viewWidth()
{
    QMutexLocker lock(&m_mutex);
    if (m_viewWidth <= 0) {
        m_viewWidth = newSettingLocked(QStringLiteral("viewwidth"), lmc::kDefaultViewWidth).toInt();
    }
    return m_viewWidth;
}

void Config::setViewWidth(int width)
{
    if (width <= 0) {
        return;
    }
    QMutexLocker lock(&m_mutex);
    m_viewWidth = width;
    m_userFile->beginGroup(newSettingGroup);
    m_userFile->setValue(QStringLiteral("viewwidth"), width);
    m_userFile->endGroup();
    m_userFile->sync();
}

bool Config::autoStartCast() const
{
    return lmc::settingFlag(newSetting(QStringLiteral("autoStartCast"), true), true);
}

void Config::setAutoStartCast(bool on)
{
    setNewSetting(QStringLiteral("autoStartCast"), on);
}

QString Config::captureFolder()
{
    return userOptions().recordPath;
}

bool Config::smallWindowControl() const
{
    return m_smallWindowControl.load();
}

void Config::setSmallWindowControl(bool on)
{
    QMutexLocker lock(&m_mutex);
    m_smallWindowControl = on;
    setNewSettingLocked(QStringLiteral("smallWindowControl"), on);
}

void Config::flush()
{
    QMutexLocker lock(&m_mutex);
    m_userFile->sync();
}

bool Config::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_userFile.data() && event->type() == QEvent::UpdateRequest) {
        flush();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
