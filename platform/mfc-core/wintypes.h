/*
 * Supplies Windows scalar types and the packing of small values into them. A COLORREF holds red in
 * its lowest byte, then green, then blue; a WPARAM carries two 16-bit words.
 */
#pragma once

#include <QColor>
#include <QtGlobal>

#include <cstdint>

// The scalar types and colour values of the Windows interfaces the calculators were written against.
using UINT = unsigned int;
using WORD = quint16;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = quint32;

constexpr COLORREF RGB(int red, int green, int blue)
{
    // Each component keeps only its low 8 bits, so 256 turns into 0; RGB(1, 2, 3) gives 0x030201.
    return COLORREF(red & 0xFF) | (COLORREF(green & 0xFF) << 8) | (COLORREF(blue & 0xFF) << 16);
}

constexpr int GetRValue(COLORREF color) { return int(color & 0xFF); }
constexpr int GetGValue(COLORREF color) { return int((color >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF color) { return int((color >> 16) & 0xFF); }

inline QColor ToQColor(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

inline COLORREF FromQColor(const QColor &color)
{
    // Alpha is dropped, so a translucent colour comes back opaque from ToQColor.
    return RGB(color.red(), color.green(), color.blue());
}

constexpr WORD LOWORD(WPARAM value) { return WORD(value & 0xFFFF); }
constexpr WORD HIWORD(WPARAM value) { return WORD((value >> 16) & 0xFFFF); }
constexpr WPARAM MAKEWPARAM(unsigned low, unsigned high) { return WPARAM((low & 0xFFFF) | ((high & 0xFFFF) << 16)); }
