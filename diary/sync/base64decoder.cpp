/*
 * Decodes Base64 into the caller's buffer as a zero-terminated string. decodeBase64 gathers
 * alphabet characters in fours, and decodeBase64Quad appends their bytes and advances the shared
 * length until it reports a stop.
 */
#include "diary/sync/base64decoder.h"

namespace {

// The index of c in the standard alphabet; -1 for any other character.
int base64Index(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

bool decodeBase64Quad(const int values[4], char *output, int &length, int size)
{
    // "TWFu" has the values 19, 22, 5 and 46, which give 77, 97 and 110: "Man".
    const unsigned char bytes[3] = {static_cast<unsigned char>(values[0] * 4 + values[1] / 16),
                                    static_cast<unsigned char>((values[1] % 16) * 16 + values[2] / 4),
                                    static_cast<unsigned char>((values[2] % 4) * 64 + values[3])};
    for (const unsigned char byte : bytes) {
        // One place stays reserved for the final zero; bytes appended before the stop remain.
        if (byte == 0 || length >= size - 1)
            return false;
        output[length++] = static_cast<char>(byte);
    }
    return true;
}

void decodeBase64(const QByteArray &text, char *output, int size)
{
    if (size <= 0)
        return;
    int length = 0;
    int values[4] = {};
    int collected = 0;
    for (const char c : text) {
        if (c == '=') {
            // Padding counts as 0: "TQ==" gives 19, 16, 0, 0, thus the byte 77 and then a zero
            // byte, which ends the output after "M".
            for (int i = collected; i < 4; ++i)
                values[i] = 0;
            decodeBase64Quad(values, output, length, size);
            break;
        }
        const int index = base64Index(c);
        if (index < 0)
            continue;
        values[collected++] = index;
        if (collected == 4) {
            if (!decodeBase64Quad(values, output, length, size))
                break;
            collected = 0;
        }
    }
    output[length] = '\0';
}
