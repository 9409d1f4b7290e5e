#pragma once

#include <QLoggingCategory>

// Batch work: scripts, pushes, the task center.
// Category "vantu.batch": debug and info lines are off unless enabled through QT_LOGGING_RULES
// (for example "vantu.batch.debug=true"); warnings are always written.
Q_DECLARE_LOGGING_CATEGORY(lcBatch)
