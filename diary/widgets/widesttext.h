#pragma once

class QFont;
class QStringList;

// The largest advance of the texts in the font, -1 for none; the same as measuring each text. Where the font sets
// every digit with one advance and no kerning between a digit and its neighbours, texts that differ only in
// their digits are measured once, so that a long list of numbers costs a measure per form.
int widestAdvance(const QFont &font, const QStringList &texts);
