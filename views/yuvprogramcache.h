#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QWeakPointer>

#include <functional>

class QOpenGLContextGroup;
class QOpenGLShaderProgram;

// Shares one linked shader program among every renderer of an OpenGL share group. One cache
// object hangs under each share group (it dies with the group); it only watches the program, so
// the program lives exactly as long as some renderer holds it.
class YuvProgramCache : public QObject
{
public:
    // Adds the shaders to the fresh program, links and prepares it; false on any failure.
    using Builder = std::function<bool(QOpenGLShaderProgram &)>;

    // A linked program for the two sources in the share group of the current context: the shared
    // one when it is still alive, else one newly made by the builder. Null when refused (not the
    // application's thread, no valid current context, no share group, or a group of another
    // thread) or when building fails. A failed build is remembered for its sources, so the
    // builder (and its warning) runs once per share group, not once per widget.
    static QSharedPointer<QOpenGLShaderProgram>
    acquire(const QString &vertexSource, const QString &fragmentSource, const Builder &builder);

private:
    explicit YuvProgramCache(QOpenGLContextGroup *group);

    static YuvProgramCache *forGroup(QOpenGLContextGroup *group);

    QString m_vertexSource;
    QString m_fragmentSource;
    QWeakPointer<QOpenGLShaderProgram> m_program;
    bool m_buildFailed = false;
};
