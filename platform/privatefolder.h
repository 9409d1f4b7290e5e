#pragma once

#include <QString>

// A folder that only this user can reach, for files that must not be planted, swapped or read
// by anyone else (downloaded update packages). open() makes the folder 0700 when it is missing
// (its parents as usual) and refuses it unless lstat shows a real directory (no symbolic link)
// owned by this user that group and others cannot reach; the folder is then held open, and
// every file is reached relative to that descriptor without following symbolic links.
class PrivateFolder
{
public:
    PrivateFolder() = default;
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder &) = delete;
    PrivateFolder &operator=(const PrivateFolder &) = delete;

    bool open(const QString &path, QString *error);
    bool isOpen() const { return m_descriptor >= 0; }
    QString path() const { return m_path; }
    QString filePath(const QString &name) const;

    // A new, empty file of that name (an old one is removed first), 0600, for reading and
    // writing; -1 with an error text on failure. The caller closes the descriptor.
    int createFile(const QString &name, QString *error);
    // An existing regular file of this user, read-only; -1 with an error text on failure.
    int openFile(const QString &name, QString *error);
    bool removeFile(const QString &name);

    // A plain file name: not empty, no "/", not "." or "..".
    static bool isPlainName(const QString &name);

private:
    QString m_path;
    int m_descriptor = -1;
};
