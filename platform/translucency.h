#pragma once

// Whether windows can show see-through pixels: on X11 only while a compositing manager runs
// (without one, transparent pixels show black); other window systems (offscreen among them)
// count as able. GUI thread only, once the application object exists.
class Translucency
{
public:
    static bool available();

    // Makes available() answer the given value until clearOverride(); for tests of both looks.
    static void setOverride(bool available);
    static void clearOverride();
};
