#pragma once

#include "platform/mfc-core/cstring.h"

// The estimator's help: topics of its HTML Help file, "Baukosten.chm::/<page>.html>Window2".
CString HelpTopic(const char *page);
// Opens a topic with HTML Help, without an owner window.
void ShowHelpTopic(const CString &topic);

// The introduction, which start-up, every new or opened document and the help command open.
inline CString IntroductionTopic()
{
    return HelpTopic("0-Einleitung");
}
