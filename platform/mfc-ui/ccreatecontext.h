#pragma once

#include <functional>

class CDocTemplate;
class CDocument;
class CWnd;
class QWidget;

// What a new frame needs to make its contents: the document it shows, the template it belongs
// to, and the maker of its first view (none for a frame without views).
struct CCreateContext {
    using ViewFactory = std::function<CWnd *(QWidget *parent)>;

    ViewFactory m_pNewViewClass;
    CDocument *m_pCurrentDoc = nullptr;
    CDocTemplate *m_pNewDocTemplate = nullptr;
};
