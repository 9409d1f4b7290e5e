#pragma once

#include <QString>

class VideoForm;

// The main window's two sequences around the single device window, for the view tests and the
// developer tools until the main window does them itself.
namespace devicewindowbinding {

// What the roster knows of the phone being opened.
struct PhoneEntry
{
    QString serial;
    QString index; // the list number, in decimal
    QString nickname; // "Phone" when the user gave none
    bool wireless = false;
};

// Opens the phone in the window. When the window already shows it: the number badge, then show,
// raise and activate. Otherwise it detaches the window from the session it showed (observer and
// user data), binds the serial, badge, title, FPS label and link flag, shows the window, and on
// the phone's session (when there is one) stores the window as user data, registers its
// observer part and asks for the current picture again.
void open(VideoForm *window, const PhoneEntry &phone);

// What the owner does on formClose for the bound serial: detaches the window from the session
// (when it still exists), hides the video, unbinds the window and hides it. Nothing for another
// serial.
void close(VideoForm *window, const QString &serial);

} // namespace devicewindowbinding
