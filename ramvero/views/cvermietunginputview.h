#pragma once

#include "ramvero/views/certraginputview.h"

// The input form of a rental document (dialog 143); on paper it draws the page "Eingabe - Vermietung".
class CVermietungInputView : public CErtragInputView
{
    Q_OBJECT

public:
    explicit CVermietungInputView(QWidget *parent = nullptr);
};
