#pragma once

#include "baukosten/model/viewexchange.h"

#include <QVector>

#include <functional>

// A view without a window: records every exchange the document asks for; an exchange that takes
// the page in runs `readPage`, standing for the controls' values reaching the document.
class RecordingView : public ViewExchange
{
public:
    bool UpdateData(bool saveAndValidate) override
    {
        exchanges.append(saveAndValidate);
        if (saveAndValidate && readPage)
            readPage();
        return pageValid;
    }

    QVector<bool> exchanges;
    std::function<void()> readPage;
    bool pageValid = true;
};
