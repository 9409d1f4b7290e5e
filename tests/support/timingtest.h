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
