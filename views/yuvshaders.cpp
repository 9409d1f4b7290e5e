#include "views/yuvshaders.h"

#include <QDebug>
#include <QOpenGLShaderProgram>

namespace YuvShaders {

const QString &vertexSource()
{
    static const QString source = QStringLiteral("attribute vec3 vertexIn;\n"
                                                 "attribute vec2 textureIn;\n"
                                                 "varying vec2 textureOut;\n"
                                                 "void main(void)\n"
                                                 "{\n"
                                                 "    gl_Position = vec4(vertexIn, 1.0);\n"
                                                 "    textureOut = textureIn;\n"
                                                 "}\n");
    return source;
}

const QString &fragmentSource(bool openGLES)
{
    // Columns of the matrix are the weights of y', u' and v'.
    static const QString plain =
        QStringLiteral("varying vec2 textureOut;\n"
                       "uniform sampler2D textureY;\n"
                       "uniform sampler2D textureU;\n"
                       "uniform sampler2D textureV;\n"
                       "void main(void)\n"
                       "{\n"
                       "    vec3 yuv;\n"
                       "    yuv.x = texture2D(textureY, textureOut).r - 0.0625;\n"
                       "    yuv.y = texture2D(textureU, textureOut).r - 0.5;\n"
                       "    yuv.z = texture2D(textureV, textureOut).r - 0.5;\n"
                       "    vec3 rgb = mat3(1.1644, 1.1644, 1.1644,\n"
                       "                    0.0, -0.2132, 2.1124,\n"
                       "                    1.7927, -0.5329, 0.0) * yuv;\n"
                       "    gl_FragColor = vec4(rgb, 1.0);\n"
                       "}\n");
    static const QString withPrecision =
        QStringLiteral("precision mediump int;\nprecision mediump float;\n") + plain;
    return openGLES ? withPrecision : plain;
}

bool build(QOpenGLShaderProgram &program, const QString &vertexSource,
           const QString &fragmentSource)
{
    const bool vertexAdded = program.addShaderFromSourceCode(QOpenGLShader::Vertex, vertexSource);
    const bool fragmentAdded =
        program.addShaderFromSourceCode(QOpenGLShader::Fragment, fragmentSource);
    if (!vertexAdded || !fragmentAdded || !program.link() || !program.bind()) {
        qWarning().noquote() << "Video shader creation failed:" << program.log();
        return false;
    }
    program.setUniformValue("textureY", 0);
    program.setUniformValue("textureU", 1);
    program.setUniformValue("textureV", 2);
    return true;
}

} // namespace YuvShaders
