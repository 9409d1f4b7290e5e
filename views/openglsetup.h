#pragma once

// The OpenGL set-up the video renderers rely on; call it before the application object exists.
// It asks for OpenGL ES (which only a Qt built for it honours; the shaders compile either way),
// for one share group for every context, so that all renderers draw with one shader program,
// and for a default surface of OpenGL 2.0 without profile.
void applyRendererOpenGLSetup();
