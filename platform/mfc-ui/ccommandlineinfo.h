#pragma once

#include <QString>
#include <QStringList>

// What a program's command line asks for. A parameter starting with '-' is a switch; one starting
// with '/' is a switch only when it names one ("/p", "/pt", "/dde", "/Register", "/Regserver",
// "/Unregister", "/Unregserver", "/Embedding", "/Automation"), since on this system paths start
// with '/' too. The first other parameter is the file name; after "pt" come printer, driver and
// port. A file name with no switch means FileOpen.
class CCommandLineInfo
{
public:
    enum Command { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing };

    virtual ~CCommandLineInfo();

    virtual void ParseParam(const QString &param, bool flag, bool last);

    // Parses the arguments (without the program name).
    void Parse(const QStringList &arguments);

    Command m_nShellCommand = FileNew;
    QString m_strFileName;
    QString m_strPrinterName;
    QString m_strDriverName;
    QString m_strPortName;
    bool m_bRunEmbedded = false;
    bool m_bRunAutomated = false;
    bool m_bShowSplash = true;

private:
    void ParseFlag(const QString &flag);
    void ParseNotFlag(const QString &param);
};
