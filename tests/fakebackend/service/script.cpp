#include "tests/fakebackend/service/script.h"

#include <QJsonArray>

namespace {

bool parseStep(const QJsonValue &value, ScriptStep *step, QString *error)
{
    if (!value.isObject()) {
        *error = QStringLiteral("a step must be an object");
        return false;
    }
    const QJsonObject object = value.toObject();
    static const QStringList known = {"status",  "body",      "merge",    "delay_ms",
                                      "hang",    "close",     "repeat",   "comment",
                                      "package", "flip_byte", "location", "trickle_ms"};
    for (const QString &key : object.keys()) {
        if (!known.contains(key)) {
            *error = QStringLiteral("unknown step key \"%1\"").arg(key);
            return false;
        }
    }
    if (object.contains("status")) {
        const int status = object.value("status").toInt(-1);
        if (status < 100 || status > 599) {
            *error = QStringLiteral("status must be an HTTP status");
            return false;
        }
        step->status = status;
        step->hasStatus = true;
    }
    if (object.contains("body")) {
        step->body = object.value("body");
    }
    if (object.contains("merge")) {
        if (!object.value("merge").isObject()) {
            *error = QStringLiteral("merge must be an object");
            return false;
        }
        step->merge = object.value("merge").toObject();
        step->hasMerge = true;
    }
    if (step->hasMerge && !step->body.isUndefined()) {
        *error = QStringLiteral("a step has either body or merge");
        return false;
    }
    step->delayMs = object.value("delay_ms").toInt(0);
    if (step->delayMs < 0 || step->delayMs > ReplyScript::maxDelayMs) {
        *error = QStringLiteral("delay_ms out of range");
        return false;
    }
    step->hang = object.value("hang").toBool(false);
    step->close = object.value("close").toBool(false);
    step->repeat = object.value("repeat").toBool(false);
    step->package = object.value("package").toString();
    if (!step->package.isEmpty() && (step->hasMerge || !step->body.isUndefined())) {
        *error = QStringLiteral("a step has either a package or a body");
        return false;
    }
    step->flipByte = object.value("flip_byte").toInt(-1);
    if (object.contains("flip_byte") && (step->flipByte < 0 || step->package.isEmpty())) {
        *error = QStringLiteral("flip_byte needs a package and an offset from 0");
        return false;
    }
    step->location = object.value("location").toString();
    step->trickleMs = object.value("trickle_ms").toInt(0);
    if (step->trickleMs < 0 || step->trickleMs > ReplyScript::maxDelayMs) {
        *error = QStringLiteral("trickle_ms out of range");
        return false;
    }
    return true;
}

} // namespace

bool ReplyScript::load(const QJsonObject &script, bool replace, QString *error)
{
    if (!script.value("paths").isObject()) {
        *error = QStringLiteral("a script needs the object \"paths\"");
        return false;
    }
    QHash<QString, QList<ScriptStep>> queues =
        replace ? QHash<QString, QList<ScriptStep>>() : m_queues;
    const QJsonObject paths = script.value("paths").toObject();
    for (auto it = paths.begin(); it != paths.end(); ++it) {
        const QString path = it.key();
        if (path != QLatin1String("*") && !path.startsWith('/')) {
            *error = QStringLiteral("path \"%1\" must begin with /").arg(path);
            return false;
        }
        if (!it.value().isArray()) {
            *error = QStringLiteral("the steps of \"%1\" must be an array").arg(path);
            return false;
        }
        QList<ScriptStep> &queue = queues[path];
        for (const QJsonValue &value : it.value().toArray()) {
            ScriptStep step;
            if (!parseStep(value, &step, error)) {
                *error = QStringLiteral("%1: %2").arg(path, *error);
                return false;
            }
            if (queue.size() >= maxStepsPerPath) {
                *error = QStringLiteral("%1: more than %2 steps").arg(path).arg(maxStepsPerPath);
                return false;
            }
            queue.append(step);
        }
    }
    m_queues = queues;
    return true;
}

bool ReplyScript::take(const QString &path, ScriptStep *step)
{
    for (const QString &key : {path, QStringLiteral("*")}) {
        auto it = m_queues.find(key);
        if (it == m_queues.end() || it->isEmpty()) {
            continue;
        }
        *step = it->first();
        if (!step->repeat) {
            it->removeFirst();
        }
        return true;
    }
    return false;
}

QJsonObject ReplyScript::pending() const
{
    QJsonObject result;
    for (auto it = m_queues.begin(); it != m_queues.end(); ++it) {
        if (!it->isEmpty()) {
            result.insert(it.key(), it->size());
        }
    }
    return result;
}
