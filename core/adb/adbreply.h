#pragma once

#include <QString>

class QIODevice;

namespace lmc {

// Reads the ADB server's replies off a connection: the smart-socket status ("OKAY", or "FAIL"
// with a four-hex-digit length and a message) and the sync service's eight-byte answer to
// DONE ("OKAY", or "FAIL" with a little-endian length and a message). Works on any device; a
// socket is waited on, anything else is read as it stands. Every length is bounded before a
// byte is held for it.
namespace AdbReply {

constexpr int statusWordBytes = 4;
constexpr int hexLengthBytes = 4;
constexpr int syncHeaderBytes = 8;
constexpr int statusReadTimeoutMs = 500;
// A read that keeps yielding nothing gives up on the attempt after this many.
constexpr int maxEmptyReadAttempts = 10;
// The most a failure message may make us hold.
constexpr int maxFailMessageBytes = 65536;

// Reads exactly `length` bytes, waiting up to timeoutMs per empty read. False when the bytes
// did not all come; *bytesRead then tells how many did.
bool readExactly(QIODevice *device, char *buffer, int length, int timeoutMs,
                 int *bytesRead = nullptr);

// True on "OKAY". False on "FAIL" (with *failText set to the server's message), on any other
// word and on a connection that ends first.
bool readStatus(QIODevice *device, QString *failText);

// The answer to a sync DONE, awaited for up to timeoutMs: true on "OKAY"; otherwise false with
// *error set: the phone's message, "no reply to DONE" or "unknown error".
bool readDoneReply(QIODevice *device, int timeoutMs, QString *error);

} // namespace AdbReply

} // namespace lmc
