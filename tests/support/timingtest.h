#pragma once

// Marks a test function that asserts wall-clock bounds. Such functions are listed under TIMING
// where the test is registered; they run in a test of their own (label "timing") and are
// skipped in the main one, so that a slowed-down build (the sanitizers) can leave them out.

#include <QtTest>

#define VANTU_TIMING_TEST()                                                                        \
    do {                                                                                           \
        if (qEnvironmentVariableIsSet("VANTU_SKIP_TIMING"))                                        \
            QSKIP("asserts wall-clock bounds; runs in the _timing test");                          \
    } while (false)

// A wall-clock bound inside a function whose behaviour is checked in every run: the bound
// itself holds only in the _timing test (list the function under TIMING too).
#define VANTU_VERIFY_ELAPSED_BELOW(elapsedMs, limitMs)                                             \
    do {                                                                                           \
        const qint64 vantuElapsedMs = (elapsedMs);                                                 \
        if (!qEnvironmentVariableIsSet("VANTU_SKIP_TIMING"))                                       \
            QVERIFY2(vantuElapsedMs < (limitMs),                                                   \
                     qPrintable(QStringLiteral("%1 ms").arg(vantuElapsedMs)));                     \
    } while (false)
