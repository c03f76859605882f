#pragma once

#include "ramvero/views/certraginputview.h"

// The input form of a sale document (dialog 142); on paper it draws the page "Eingabe - Verkauf".
class CVerkaufInputView : public CErtragInputView
{
    Q_OBJECT

public:
    explicit CVerkaufInputView(QWidget *parent = nullptr);
};
