#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

namespace fakephone {

// A small subset of the phone's /system/bin/sh grammar: words with '...', "..." and backslash
// quoting, $? and $NAME expansion, assignments before a command, the redirections > >> < 2> 2>>
// 2>&1, pipes, and lists joined by ; & && || or line breaks.

struct ShellRedirect
{
    enum class Kind { Write, Append, Read, ErrorToOutput };
    int fd = 1;
    Kind kind = Kind::Write;
    QString target; // a word, expanded at run time
};

struct ShellCommand
{
    QList<QPair<QString, QString>> assignments; // NAME, value word
    QStringList words; // unexpanded words
    QList<bool> wordQuoted; // a word with quotes stays even when it expands to nothing
    QList<ShellRedirect> redirects;
};

struct ShellPipeline
{
    enum class Link { Always, IfSuccess, IfFailure };
    Link link = Link::Always; // how it follows the pipeline before it
    QList<ShellCommand> commands;
};

struct ShellParseResult
{
    bool ok = false;
    QString error;
    QList<ShellPipeline> pipelines;
};

ShellParseResult parseShell(const QString &text);

// Replaces the expansion marks the parser left in a word by the looked-up values.
QString expandShellWord(const QString &word, const std::function<QString(const QString &)> &lookup);

} // namespace fakephone
