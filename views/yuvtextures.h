#pragma once

#include <QOpenGLFunctions>
#include <QSize>

class QOpenGLShaderProgram;

// The texture side of the YUV 4:2:0 renderers: one single-channel texture per plane, drawn as a
// quad that fills the current viewport with the shaders of YuvShaders. The functions work on
// the current context.
namespace YuvTextures {

enum Plane { PlaneY = 0, PlaneU = 1, PlaneV = 2, PlaneCount = 3 };

// The size of the U and V planes of a picture: half of it, rounded up.
QSize chromaSize(const QSize &frameSize);

// The planes fit the size: none missing and no line shorter than its plane, so that GL never
// reads past the caller's buffer.
bool planesFit(const QSize &frameSize, const uchar *dataY, const uchar *dataU, const uchar *dataV,
               int lineSizeY, int lineSizeU, int lineSizeV);

// A sparse walk of the planes finds only zero bytes: a buffer that was never written.
bool looksBlank(const QSize &frameSize, const uchar *dataY, const uchar *dataU, const uchar *dataV);

// The quad's vertex data (positions, then texture coordinates; the first line of each plane at
// the top), for a vertex buffer.
const void *quadData();
int quadBytes();
constexpr int quadVertexCount = 4;

// Points the program's attributes at the bound vertex buffer holding quadData().
void setQuadAttributes(QOpenGLShaderProgram &program);

// Makes the three textures of a picture of the size (no content yet).
void create(QOpenGLFunctions &gl, GLuint textures[PlaneCount], const QSize &frameSize);
// Writes the planes into the textures; the planes must fit (planesFit).
void upload(QOpenGLFunctions &gl, const GLuint textures[PlaneCount], const QSize &frameSize,
            const uchar *dataY, const uchar *dataU, const uchar *dataV, int lineSizeY,
            int lineSizeU, int lineSizeV);
// Binds the textures to units 0, 1 and 2 and draws the quad with the bound program.
void draw(QOpenGLFunctions &gl, const GLuint textures[PlaneCount]);

} // namespace YuvTextures
