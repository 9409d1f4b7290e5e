#pragma once

#include <QObject>

#include <functional>

// An event filter whose answer is a function its owner sets before installing it. Without a
// function every event passes.
class vxEventFilter : public QObject
{
    Q_OBJECT

public:
    using FilterFunction = std::function<bool(QObject *, QEvent *)>;

    explicit vxEventFilter(QObject *parent = nullptr);

    FilterFunction filterFunction;

    bool eventFilter(QObject *watched, QEvent *event) override;
};
