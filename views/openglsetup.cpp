#include "views/openglsetup.h"

#include <QCoreApplication>
#include <QSurfaceFormat>

namespace {
constexpr int glMajorVersion = 2;
constexpr int glMinorVersion = 0;
} // namespace

void applyRendererOpenGLSetup()
{
    QCoreApplication::setAttribute(Qt::AA_UseOpenGLES);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QSurfaceFormat format;
    format.setVersion(glMajorVersion, glMinorVersion);
    format.setProfile(QSurfaceFormat::NoProfile);
    QSurfaceFormat::setDefaultFormat(format);
}
