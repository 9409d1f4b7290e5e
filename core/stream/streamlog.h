#pragma once

#include <QLoggingCategory>

// The stream room: demuxing, decoding and frame conversion.
// Category "vantu.core.stream": debug and info lines are off unless enabled through
// QT_LOGGING_RULES (for example "vantu.core.stream.debug=true"); warnings are always written.
Q_DECLARE_LOGGING_CATEGORY(lcStream)
