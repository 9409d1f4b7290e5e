#pragma once

#include <QString>

class QOpenGLShaderProgram;

// The shader texts of the YUV 4:2:0 renderer: three single-channel planes converted to RGB with
// the BT.709 limited-range matrix. They compile as GLSL ES 1.00 and as desktop GLSL 1.10.
namespace YuvShaders {

// Passes the position through and hands the texture coordinate on.
const QString &vertexSource();

// The conversion stage. OpenGL ES needs a default float precision in fragment shaders, so for
// an ES context the text starts with "precision mediump" lines; desktop GL rejects those lines
// (Qt defines the precision words away there), so it gets the text without them. Pass the kind
// of the context the program is built in (QOpenGLContext::isOpenGLES), not the application's
// OpenGL ES attribute: a desktop-GL build of Qt keeps desktop contexts even when that is set.
const QString &fragmentSource(bool openGLES);

// Builds the renderer's program into the fresh program object: adds both stages (both are
// tried even when the first fails), links and binds it and points the samplers textureY,
// textureU and textureV at texture units 0, 1 and 2. On failure writes one warning with the
// driver's log and returns false.
bool build(QOpenGLShaderProgram &program, const QString &vertexSource,
           const QString &fragmentSource);

} // namespace YuvShaders
