#pragma once

#include <QByteArray>

// The Base64 decoding the Dropbox client's host.db needs: characters outside the alphabet (line ends
// among them) are skipped, the first "=" ends the text, and a last group of fewer than four characters
// without "=" is dropped.

// Decodes text into output, a zero-terminated byte string of at most size bytes with the zero. The output
// ends at the first zero byte decoded.
void decodeBase64(const QByteArray &text, char *output, int size);

// Appends the three bytes of the 6-bit values a, b, c, d to output, which holds length bytes; false when a
// zero byte or the end of the buffer stopped it. Leaves output unterminated.
bool decodeBase64Quad(const int values[4], char *output, int &length, int size);
