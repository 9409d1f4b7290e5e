#pragma once

#include <QJsonObject>

class BackendClient;

// The client update flow, as far as this build has it: no package is downloaded or launched.
// It shows "无法更新客户端" and returns false, so a forced update ends the program and an
// optional one is reported as not done. True would mean: the program goes on.
bool runClientUpdate(BackendClient *client, const QJsonObject &release, bool forced);
