/*
 * Builds topic addresses as plain text and hands them to the HTML Help hook.
 */
#include "baukosten/app/helptopic.h"

#include "platform/mfc-ui/helphook.h"

CString HelpTopic(const char *page)
{
    return CString("Baukosten.chm::/") + CString(page) + CString(".html>Window2");
}

void ShowHelpTopic(const CString &topic)
{
    HelpHook::HtmlHelp(topic.ToQString());
}
