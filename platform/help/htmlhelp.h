#pragma once

#include <QString>

#include <functional>

namespace platform::help {

// The help viewer. A topic is the path of a help file "<folder>/<name>.chm", optionally followed by "::" and a
// page such as "/Tagesdaten.htm". The pages are HTML files in "<folder>/<name>/"; a topic without page opens
// "index.htm" there. A missing page opens nothing.
class HtmlHelp
{
public:
    using Hook = std::function<void(const QString &topic)>;

    static void displayTopic(const QString &topic);
    // The HTML page a topic opens; empty when the topic names no help file.
    static QString pageFile(const QString &topic);
    // Tests receive the topics instead of the viewer; an empty hook restores it.
    static void setHook(Hook hook);
};

} // namespace platform::help
