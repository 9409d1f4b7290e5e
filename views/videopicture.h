#pragma once

#include <QSize>

// Where a view puts a phone's decoded pictures (planar YUV 4:2:0): its own OpenGL widget, or
// an area that a shared surface of the wall draws. GUI thread only.
//
// setFrameSize() with the size of the coming frames, then uploadFrame() with their planes,
// which are read during the call only. A frame with a missing plane, a line shorter than its
// plane, or sampled bytes all zero (a buffer that was never written) is skipped.
class VideoPicture
{
public:
    virtual ~VideoPicture() = default;

    // Records the size of the coming frames; the textures follow it. A new size shows black
    // until its first non-blank frame.
    virtual void setFrameSize(const QSize &size) = 0;
    // The last recorded frame size; (-1, -1) before the first.
    virtual const QSize &frameSize() const = 0;
    // Y is width x height bytes, U and V each half the size rounded up; a plane's rows lie
    // lineSize bytes apart (padding allowed).
    virtual void uploadFrame(const uchar *dataY, const uchar *dataU, const uchar *dataV,
                             int lineSizeY, int lineSizeU, int lineSizeV) = 0;
    // Frees the textures (black); the next frame makes them again.
    virtual void releaseTextures() = 0;
    // Forgets the shown picture (black) but keeps the textures, so that the next picture of
    // the same size needs no new ones.
    virtual void clearPicture() = 0;
    // Whether a picture went into the current textures since they were made or cleared.
    virtual bool hasPicture() const = 0;
    // How many times textures were made for this picture (a new size, or the first frame
    // after releaseTextures()).
    virtual int textureAllocations() const = 0;
};
