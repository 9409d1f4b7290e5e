#pragma once

#include <QPointer>
#include <QWidget>

// Holds one child widget and places it inside itself: filling the frame, or centred at a fixed
// width-to-height ratio. The child keeps the ratio even when the frame is flatter or narrower
// than it; it then sticks out on both sides and is clipped.
class KeepRatioWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KeepRatioWidget(QWidget *parent = nullptr);
    ~KeepRatioWidget() override;

    // Takes the child into the frame (re-parented, hidden until shown). Null is ignored and the
    // previous child stays. The child is placed on the next resize or ratio change.
    void setChild(QWidget *child);

    // Width / height of the child; 0 or less fills the frame. A change below 1e-6 is ignored.
    void setAspectRatio(float ratio);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeChild();

    float m_ratio = -1.0f;
    QPointer<QWidget> m_child;
};
