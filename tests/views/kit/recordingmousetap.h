#pragma once

#include "views/mousetap.h"

#include <QList>
#include <QRect>

// A cursor-confinement service that only writes down the platform clips asked of it. Installed
// as WinMouseTap::instance() for its lifetime.
class RecordingMouseTap : public MouseTap
{
public:
    struct Clip
    {
        QRect rect;
        bool enable;
    };

    RecordingMouseTap() { WinMouseTap::installTestTap(this); }
    ~RecordingMouseTap() override { WinMouseTap::installTestTap(nullptr); }

    void start() override { ++starts; }
    void stop() override { ++stops; }
    bool setCursorClip(const QRect &rect, bool enable) override
    {
        clips.append({rect, enable});
        return answer;
    }

    QList<Clip> clips;
    bool answer = true;
    int starts = 0;
    int stops = 0;
};
