#pragma once

// The view as the cost model sees it: the window whose shown page exchanges its controls with the
// document's members. The model knows no more of it, so it also works without any window.
class ViewExchange
{
public:
    // True takes the shown page's controls into the document, false fills them from it; false
    // comes back when a control held no valid value (the members read before it are taken).
    virtual bool UpdateData(bool saveAndValidate) = 0;

protected:
    ~ViewExchange() = default;
};
