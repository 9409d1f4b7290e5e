#include "views/yuvtextures.h"

#include <QOpenGLShaderProgram>

#include <algorithm>

// Not in the OpenGL ES 2.0 headers; ES 3.0 and desktop GL know it.
#ifndef GL_UNPACK_ROW_LENGTH
#define GL_UNPACK_ROW_LENGTH 0x0CF2
#endif

namespace {

// A full-viewport quad as a triangle strip: positions (x, y, z), then texture coordinates
// (s, t) in the same vertex order; t = 0 (the first line of each plane) is at the top.
constexpr GLfloat quadVertices[] = {
    -1.0f, -1.0f, 0.0f, 1.0f, -1.0f, 0.0f, -1.0f, 1.0f, 0.0f, 1.0f,
    1.0f,  0.0f,  0.0f, 1.0f, 1.0f,  1.0f, 0.0f,  0.0f, 1.0f, 0.0f,
};
constexpr int positionComponents = 3;
constexpr int texCoordComponents = 2;
constexpr int texCoordOffsetBytes =
    YuvTextures::quadVertexCount * positionComponents * sizeof(GLfloat);
static_assert(sizeof(quadVertices) == 80, "four positions and four texture coordinates");

void uploadPlane(QOpenGLFunctions &gl, GLuint texture, const QSize &planeSize, const uchar *data,
                 int lineSize)
{
    gl.glBindTexture(GL_TEXTURE_2D, texture);
    gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, lineSize);
    gl.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, planeSize.width(), planeSize.height(), GL_LUMINANCE,
                       GL_UNSIGNED_BYTE, data);
}

} // namespace

namespace YuvTextures {

QSize chromaSize(const QSize &frameSize)
{
    return QSize((frameSize.width() + 1) / 2, (frameSize.height() + 1) / 2);
}

bool planesFit(const QSize &frameSize, const uchar *dataY, const uchar *dataU, const uchar *dataV,
               int lineSizeY, int lineSizeU, int lineSizeV)
{
    const QSize chroma = chromaSize(frameSize);
    return dataY && dataU && dataV && lineSizeY >= frameSize.width() && lineSizeU >= chroma.width()
        && lineSizeV >= chroma.width();
}

bool looksBlank(const QSize &frameSize, const uchar *dataY, const uchar *dataU, const uchar *dataV)
{
    // Roughly along the diagonal: the offsets follow the width, not the line size, so they
    // always stay inside the planes.
    const int w = frameSize.width();
    const int h = frameSize.height();
    const qsizetype lumaStep = qsizetype(w) + 1;
    for (int k = 0; k < std::min(w, h); ++k) {
        if (dataY[k * lumaStep] != 0)
            return false;
    }
    const int n = std::min(w / 2, h / 2);
    const qsizetype chromaStep = qsizetype(w / 2) + 1;
    for (const uchar *chroma : {dataU, dataV}) {
        for (int k = 0; k < n; ++k) {
            if (chroma[k * chromaStep] != 0)
                return false;
        }
    }
    return true;
}

const void *quadData()
{
    return quadVertices;
}

int quadBytes()
{
    return int(sizeof(quadVertices));
}

void setQuadAttributes(QOpenGLShaderProgram &program)
{
    program.setAttributeBuffer("vertexIn", GL_FLOAT, 0, positionComponents,
                               positionComponents * sizeof(GLfloat));
    program.enableAttributeArray("vertexIn");
    program.setAttributeBuffer("textureIn", GL_FLOAT, texCoordOffsetBytes, texCoordComponents,
                               texCoordComponents * sizeof(GLfloat));
    program.enableAttributeArray("textureIn");
}

void create(QOpenGLFunctions &gl, GLuint textures[PlaneCount], const QSize &frameSize)
{
    const QSize sizes[PlaneCount] = {frameSize, chromaSize(frameSize), chromaSize(frameSize)};
    for (int plane = PlaneY; plane < PlaneCount; ++plane) {
        gl.glGenTextures(1, &textures[plane]);
        gl.glBindTexture(GL_TEXTURE_2D, textures[plane]);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, sizes[plane].width(), sizes[plane].height(),
                        0, GL_LUMINANCE, GL_UNSIGNED_BYTE, nullptr);
    }
}

void upload(QOpenGLFunctions &gl, const GLuint textures[PlaneCount], const QSize &frameSize,
            const uchar *dataY, const uchar *dataU, const uchar *dataV, int lineSizeY,
            int lineSizeU, int lineSizeV)
{
    const QSize chroma = chromaSize(frameSize);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    uploadPlane(gl, textures[PlaneY], frameSize, dataY, lineSizeY);
    uploadPlane(gl, textures[PlaneU], chroma, dataU, lineSizeU);
    uploadPlane(gl, textures[PlaneV], chroma, dataV, lineSizeV);
    gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void draw(QOpenGLFunctions &gl, const GLuint textures[PlaneCount])
{
    for (int plane = PlaneY; plane < PlaneCount; ++plane) {
        gl.glActiveTexture(GL_TEXTURE0 + plane);
        gl.glBindTexture(GL_TEXTURE_2D, textures[plane]);
    }
    gl.glDrawArrays(GL_TRIANGLE_STRIP, 0, quadVertexCount);
    gl.glActiveTexture(GL_TEXTURE0);
}

} // namespace YuvTextures
