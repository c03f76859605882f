/*
 * Appends both kinds of help request to one list that lasts as long as the process. Calls() hands
 * out a copy, so a later Clear() does not change it.
 */
#include "platform/mfc-ui/helphook.h"

namespace {

QVector<HelpCall> &calls()
{
    static QVector<HelpCall> list;
    return list;
}

} // namespace

void HelpHook::WinHelp(const QString &helpFile, UINT command, quintptr data)
{
    HelpCall call;
    call.helpFile = helpFile;
    call.command = command;
    call.data = data;
    calls().append(call);
}

void HelpHook::HtmlHelp(const QString &topic)
{
    HelpCall call;
    call.topic = topic;
    calls().append(call);
}

QVector<HelpCall> HelpHook::Calls()
{
    return calls();
}

void HelpHook::Clear()
{
    calls().clear();
}
