#pragma once

#include "tests/support/keyboardwalker.h"

#include <QWidget>

#include <algorithm>

namespace tests {

// A window whose only focus stop is one button (an about box) keeps the focus on it, and one that shows amounts only
// has none; both are right by keys, as on Windows, but the keyboard walker reports the one as a stop Tab does not
// leave and the other as a window where no control takes the focus. Until it takes them as come round, those lines
// go for such a window.
inline void forgiveFewStops(KeyboardWalker::Findings &findings, const QWidget *window)
{
    int stops = 0;
    for (const QWidget *child : window->findChildren<QWidget *>())
        stops += child->isVisible() && child->isEnabled() && (child->focusPolicy() & Qt::TabFocus);
    if (stops > 1)
        return;
    const auto aboutFewStops = [](const QString &line) {
        return line.contains(QLatin1String("does not leave")) || line.contains(QLatin1String("no control takes"));
    };
    findings.trapped.erase(std::remove_if(findings.trapped.begin(), findings.trapped.end(), aboutFewStops),
                           findings.trapped.end());
    findings.unreached.erase(std::remove_if(findings.unreached.begin(), findings.unreached.end(), aboutFewStops),
                             findings.unreached.end());
}

} // namespace tests
