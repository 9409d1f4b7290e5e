#pragma once

#include <QJsonObject>
#include <QString>

// The result of every backend call.
struct BackendReply
{
    bool ok = false; // sent and answered with an HTTP status from 200 to 299
    int httpStatus = 0; // 0 when the reply has no status
    QJsonObject json; // the body when it is a JSON object (error replies too), else empty
    QString error; // the error text when not ok, else empty
};
