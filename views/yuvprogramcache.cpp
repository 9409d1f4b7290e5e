#include "views/yuvprogramcache.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <QThread>

YuvProgramCache::YuvProgramCache(QOpenGLContextGroup *group)
    : QObject(group)
{ }

YuvProgramCache *YuvProgramCache::forGroup(QOpenGLContextGroup *group)
{
    for (QObject *child : group->children()) {
        if (auto *cache = dynamic_cast<YuvProgramCache *>(child))
            return cache;
    }
    return new YuvProgramCache(group);
}

QSharedPointer<QOpenGLShaderProgram> YuvProgramCache::acquire(const QString &vertexSource,
                                                              const QString &fragmentSource,
                                                              const Builder &builder)
{
    const QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return {};
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context || !context->isValid())
        return {};
    QOpenGLContextGroup *group = context->shareGroup();
    if (!group || group->thread() != app->thread())
        return {};

    YuvProgramCache *cache = forGroup(group);
    if (cache->m_vertexSource == vertexSource && cache->m_fragmentSource == fragmentSource) {
        if (cache->m_buildFailed)
            return {};
        QSharedPointer<QOpenGLShaderProgram> shared = cache->m_program.toStrongRef();
        if (shared && shared->isLinked() && shared->programId() != 0)
            return shared;
    }

    QSharedPointer<QOpenGLShaderProgram> program(new QOpenGLShaderProgram);
    const bool built = builder && builder(*program);
    cache->m_vertexSource = vertexSource;
    cache->m_fragmentSource = fragmentSource;
    if (built && program->isLinked() && program->programId() != 0) {
        cache->m_program = program;
        cache->m_buildFailed = false;
        return program;
    }
    cache->m_program.clear();
    cache->m_buildFailed = true;
    return {};
}
