#pragma once

class QString;
class QToolButton;
class QWidget;

// The button of a table view (or of a widget holding one) with the given tooltip; null when there is none.
QToolButton *tableViewButton(QWidget *widget, const QString &toolTip);
