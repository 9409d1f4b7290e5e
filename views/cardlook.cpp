#include "views/cardlook.h"

namespace {

constexpr int plainBorderWidth = 1;
constexpr int markedBorderWidth = 2;

QColor pick(bool dark, const char *light, const char *darkColour)
{
    return QColor(QLatin1String(dark ? darkColour : light));
}

} // namespace

CardLook CardLook::of(bool dark, bool connectionLost, bool mainControl, bool selected)
{
    CardLook look;
    look.cardBorder = pick(dark, "#D0D5DD", "#3A4654");
    look.cardFill = pick(dark, "#FFFFFF", "#181E26");
    look.headerFill = pick(dark, "#FFFFFF", "#202832");
    look.headerText = pick(dark, "#344054", "#CBD5E1");
    look.statusDot = pick(dark, "#17875B", "#4DB68A");
    look.buttonText = pick(dark, "#667085", "#94A3B8");
    look.buttonHover = pick(dark, "#EEF1F4", "#28323E");
    look.headerBottomLine = pick(dark, "#E4E7EC", "#28323E");
    look.borderWidth = plainBorderWidth;

    bool selectionApplies = selected;
    if (connectionLost) {
        look.cardBorder = pick(dark, "#D98A8A", "#A94A55");
        look.headerFill = pick(dark, "#FBF1F0", "#321F24");
        look.headerText = pick(dark, "#A82B33", "#F18A90");
        look.statusDot = pick(dark, "#B0524C", "#E56B72");
    } else if (mainControl) {
        look.cardBorder = pick(dark, "#D99000", "#F2C14E");
        look.headerFill = pick(dark, "#FFF4CC", "#3A3020");
        look.borderWidth = markedBorderWidth;
        selectionApplies = false;
    }
    if (selectionApplies) {
        look.cardBorder = pick(dark, "#2563EB", "#6BA0FF");
        look.headerFill = pick(dark, "#DDE9FF", "#172A46");
        look.borderWidth = markedBorderWidth;
    }
    return look;
}
