#include "app/startupfiles.h"

#include "app/applog.h"
#include "core/adb/adbpath.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>

namespace {

// Makes the file's folder when missing; false (with the warning) when that fails.
bool ensureParentFolder(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (QFileInfo(folder).isDir() || QDir().mkpath(folder)) {
        return true;
    }
    qWarning() << "Failed to create directory:" << folder;
    return false;
}

// A folder where the file belongs can never become the file: warned about, and left alone.
bool isFolderInTheWay(const QString &path)
{
    if (!QFileInfo(path).isDir()) {
        return false;
    }
    qWarning() << "Seed file path is a folder, not written:" << path;
    return true;
}

// Writes the bytes through a save file, so a failed write never leaves a partial file.
bool writeWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

QString helloScriptText()
{
    return QStringLiteral("console.show(true);\n"
                          "console.log(\"adjust size...\");\n"
                          "console.setSize(500, 500);\n"
                          "sleep(1000);\n"
                          "console.log(\"adjust pos...\");\n"
                          "console.setPosition(0, 200);\n"
                          "sleep(1000);\n"
                          "console.log(\"hello...\");\n"
                          "sleep(5000);\n");
}

QString configTemplateText()
{
    return QStringLiteral("[common]\n"
                          "# 窗口标题\n"
                          "WindowTitle=Vellora\n"
                          "# 推送到安卓设备的文件保存路径（必须以/结尾）\n"
                          "PushFilePath=/sdcard/\n"
                          "# 最大fps（仅支持Android 10以上）\n"
                          "MaxFps=0\n"
                          "# 是否渲染过期视频帧（跳过过期视频帧意味着更低的延迟）\n"
                          "RenderExpiredFrames=0\n"
                          "# 视频解码方式：-1 自动，0 软解，1 dx硬解，2 opengl硬解\n"
                          "UseDesktopOpenGL=-1\n"
                          "# scrcpy-server的版本号（不要修改）\n"
                          "ServerVersion=2.4\n"
                          "# scrcpy-server推送到安卓设备的路径\n"
                          "ServerPath=/data/local/tmp/scrcpy-server.jar\n"
                          "# 自定义adb路径，例如D:/android/tools/adb.exe\n"
                          "AdbPath=\n"
                          "# 编码选项 \"\"表示默认\n"
                          "# 例如 CodecOptions=\"profile=1,level=2\"\n"
                          "# 更多编码选项参考 Android 文档中 MediaFormat 的编码器键值 "
                          "https://developer.android.com/reference/android/media/MediaFormat\n"
                          "CodecOptions=\"\"\n"
                          "# 指定编码器名称(必须是H.264编码器)，\"\"表示默认\n"
                          "# 例如 CodecName=\"OMX.qcom.video.encoder.avc\"\n"
                          "CodecName=\"\"\n"
                          "\n"
                          "# Set the log level (verbose, debug, info, warn, error)\n"
                          "LogLevel=verbose\n"
                          "\n");
}

bool copyResourceIfMissing(const QString &resourcePath, const QString &targetPath)
{
    if (isFolderInTheWay(targetPath)) {
        return false;
    }
    if (QFileInfo::exists(targetPath)) {
        qCDebug(lcApp) << "File already exists, no need to write.";
        return false;
    }
    if (!ensureParentFolder(targetPath)) {
        return false;
    }
    QFile resource(resourcePath);
    if (!resource.open(QIODevice::ReadOnly)) {
        qWarning() << "Failed to open resource file:" << resourcePath;
        return false;
    }
    if (!writeWhole(targetPath, resource.readAll())) {
        qWarning() << "Failed to open target file for writing.";
        return false;
    }
    qCDebug(lcApp) << "File created and data written successfully.";
    return true;
}

bool writeTextFileIfMissing(const QString &path, const QString &text)
{
    if (!ensureParentFolder(path)) {
        return false;
    }
    if (isFolderInTheWay(path)) {
        return false;
    }
    if (QFileInfo::exists(path)) {
        qCDebug(lcApp) << "File already exists.";
        return false;
    }
    if (!writeWhole(path, text.toUtf8())) {
        qWarning() << "Failed to open file for writing.";
        return false;
    }
    qCDebug(lcApp) << "File created and content written successfully.";
    return true;
}

bool startAdbServer()
{
    const bool started =
        QProcess::startDetached(lmc::adbProgram(), {QStringLiteral("start-server")});
    if (started) {
        qCDebug(lcApp) << "成功启动 ADB 服务器";
    } else {
        qCDebug(lcApp) << "无法启动 ADB 服务器";
    }
    return started;
}
