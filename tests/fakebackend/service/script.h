#pragma once

// Scripted replies: a queue of steps per API path. A script is a JSON object
//
//   {"description": "...",
//    "paths": {"/client/bootstrap": [{"status": 503}, {"status": 503}],
//              "/client/register": [{"merge": {"force_update": true}}],
//              "*": [{"hang": true, "repeat": true}]}}
//
// Paths are relative to the API root ("/client/me"); "*" serves every path that has no queue
// of its own. Each request to a path takes the head of its queue; when the queue is empty, the
// path's default reply answers. A step:
//   "status"   HTTP status (200 when missing; with "merge", the default reply's status)
//   "body"     the reply body: an object or array is sent as JSON, a string as it is
//   "merge"    the default reply with these top-level keys set (keeps accounts and tokens real)
//   "delay_ms" waits this long before answering (at most maxDelayMs)
//   "hang"     never answers; the connection stays open until the client closes it
//   "close"    closes the connection without answering
//   "repeat"   the step stays at the head of its queue
//   "package"  the body is the packages folder's file of that name (application/octet-stream)
//   "flip_byte" with "package": the byte at this offset is changed (inverted)
//   "location" a Location header (for a redirect status such as 302)
//   "trickle_ms" the body goes out in pieces spread over this long (a slow body)
// Strings in bodies and "location" may name "${http}" and "${https}" (the listeners' origins,
// such as "https://127.0.0.1:PORT"), "${sha256:NAME}" (the digest of the packages folder's file
// NAME) and "${signature:NAME}" (the text of its file "NAME.sig", trimmed: the signature a test
// made with its own key).

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

struct ScriptStep
{
    int status = 200;
    bool hasStatus = false;
    QJsonValue body {QJsonValue::Undefined}; // undefined: no body given
    QJsonObject merge;
    bool hasMerge = false;
    int delayMs = 0;
    bool hang = false;
    bool close = false;
    bool repeat = false;
    QString package; // empty: none
    int flipByte = -1; // -1: none
    QString location;
    int trickleMs = 0;
};

class ReplyScript
{
public:
    static constexpr int maxDelayMs = 10 * 60 * 1000;
    static constexpr int maxStepsPerPath = 1000;

    // Adds the script's queues after the ones held (replace: drops them first). False with an
    // error text when the script is malformed; then nothing changes.
    bool load(const QJsonObject &script, bool replace, QString *error);
    void clear() { m_queues.clear(); }

    // Takes the next step for the path; false when none is queued.
    bool take(const QString &path, ScriptStep *step);

    // Steps still queued per path.
    QJsonObject pending() const;

private:
    QHash<QString, QList<ScriptStep>> m_queues;
};
