#pragma once

#include <QChar>
#include <QFont>
#include <QObject>

class QAbstractButton;

// Buttons that show one glyph of the bundled icon font (Font Awesome 4, family "FontAwesome").
class IconHelper : public QObject
{
    Q_OBJECT

public:
    // The process-wide helper, created on the first call (from any thread) as a child of the
    // application; it registers the font from the resources.
    static IconHelper *instance();

    // Gives the button the icon font at pointSize, the property iconFont (which the style sheets
    // select the icon family on) and the glyph as its text. GUI thread only.
    void setIcon(QAbstractButton *button, QChar glyph, int pointSize);

    // The registered icon font (a default font when the font could not be registered).
    QFont font() const { return m_font; }

private:
    explicit IconHelper(QObject *parent = nullptr);
    ~IconHelper() override;

    QFont m_font;
};
