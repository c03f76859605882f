/*
 * Turns the argument list into a command, file and printer names, and start-up flags. Parse
 * decides for each argument whether it is a switch and hands it to ParseParam, which sorts it and,
 * at the last one, settles the values that depend on the whole line.
 */
#include "platform/mfc-ui/ccommandlineinfo.h"

namespace {

// Shell switches compare case-sensitively, the others ignoring case.
bool isKnownSwitch(const QString &name)
{
    // "/REGISTER" is known but "/P" is not, so "/P" counts as a file name.
    static const QStringList shell = {QStringLiteral("p"), QStringLiteral("pt"), QStringLiteral("dde")};
    static const QStringList others = {QStringLiteral("register"), QStringLiteral("regserver"),
                                       QStringLiteral("unregister"), QStringLiteral("unregserver"),
                                       QStringLiteral("embedding"), QStringLiteral("automation")};
    return shell.contains(name) || others.contains(name.toLower());
}

} // namespace

CCommandLineInfo::~CCommandLineInfo() = default;

void CCommandLineInfo::Parse(const QStringList &arguments)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        const bool last = i == arguments.size() - 1;
        const QString name = argument.mid(1);
        // "/p" becomes the switch "p", while "/home/a.txt" is no known name and is passed on
        // whole, slash included.
        const bool flag = argument.startsWith(QLatin1Char('-'))
                          || (argument.startsWith(QLatin1Char('/')) && isKnownSwitch(name));
        ParseParam(flag ? name : argument, flag, last);
    }
}

void CCommandLineInfo::ParseParam(const QString &param, bool flag, bool last)
{
    if (flag)
        ParseFlag(param);
    else
        ParseNotFlag(param);
    // An empty argument list never gets here and keeps the defaults. An override must pass the
    // last parameter on for this step to run.
    if (last) {
        // Only the default command gives way, so "-p a.txt" stays FilePrint.
        if (m_nShellCommand == FileNew && !m_strFileName.isEmpty())
            m_nShellCommand = FileOpen;
        m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
    }
}

void CCommandLineInfo::ParseFlag(const QString &flag)
{
    const QString lower = flag.toLower();
    if (flag == QLatin1String("pt")) {
        m_nShellCommand = FilePrintTo;
    } else if (flag == QLatin1String("p")) {
        m_nShellCommand = FilePrint;
    } else if (lower == QLatin1String("register") || lower == QLatin1String("regserver")) {
        m_nShellCommand = AppRegister;
    } else if (lower == QLatin1String("unregister") || lower == QLatin1String("unregserver")) {
        m_nShellCommand = AppUnregister;
    } else if (flag == QLatin1String("dde")) {
        m_nShellCommand = FileDDE;
    } else if (lower == QLatin1String("embedding")) {
        m_bRunEmbedded = true;
        m_bShowSplash = false;
    } else if (lower == QLatin1String("automation")) {
        m_bRunAutomated = true;
        m_bShowSplash = false;
    }
}

void CCommandLineInfo::ParseNotFlag(const QString &param)
{
    // Names fill in order: "-pt a.txt lp drv" sets file, printer and driver. Without "pt" before
    // them, names after the first are dropped.
    if (m_strFileName.isEmpty())
        m_strFileName = param;
    else if (m_nShellCommand == FilePrintTo && m_strPrinterName.isEmpty())
        m_strPrinterName = param;
    else if (m_nShellCommand == FilePrintTo && m_strDriverName.isEmpty())
        m_strDriverName = param;
    else if (m_nShellCommand == FilePrintTo && m_strPortName.isEmpty())
        m_strPortName = param;
}
