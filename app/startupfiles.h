#pragma once

#include <QString>

// The files the program seeds on start-up when they are missing, and the start of the ADB
// server. Failures are only logged: start-up goes on without the file.

// The demonstration phone script "scripts/hello.js" (nine lines).
QString helloScriptText();

// The commented template of config.ini (28 lines).
QString configTemplateText();

// Copies the resource file's bytes to targetPath when nothing exists there yet (the folder is
// made when missing). Logs "File already exists, no need to write." when the target exists.
// True when the file was written.
bool copyResourceIfMissing(const QString &resourcePath, const QString &targetPath);

// Writes the text as UTF-8 (no byte-order mark) when nothing exists at the path yet (the folder
// is made when missing). Logs "File already exists." when the path exists. True when written.
bool writeTextFileIfMissing(const QString &path, const QString &text);

// Starts "adb start-server" detached, without a shell, and does not wait for it.
bool startAdbServer();
