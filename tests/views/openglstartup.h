#pragma once

#include <QCoreApplication>
#include <QSurfaceFormat>

// The OpenGL set-up the program makes before its application object exists; GL tests make the
// same so that they draw the way the program does.
inline void applyProgramOpenGLStartup()
{
    QCoreApplication::setAttribute(Qt::AA_UseOpenGLES);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QSurfaceFormat format;
    format.setVersion(2, 0);
    format.setProfile(QSurfaceFormat::NoProfile);
    QSurfaceFormat::setDefaultFormat(format);
}
