#include "tests/support/pdftext.h"

#include <QProcess>
#include <QRegularExpression>

namespace tests {

namespace {

QByteArray run(const QString &program, const QStringList &arguments, bool *ok)
{
    QProcess process;
    process.start(program, arguments);
    *ok = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
          && process.exitCode() == 0;
    return process.readAllStandardOutput();
}

} // namespace

QString PdfText::text(const QString &pdfPath)
{
    bool ok = false;
    const QByteArray output = run(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                   pdfPath, QStringLiteral("-")}, &ok);
    return ok ? QString::fromUtf8(output) : QString();
}

int PdfText::pageCount(const QString &pdfPath)
{
    bool ok = false;
    const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {pdfPath}, &ok));
    if (!ok)
        return -1;
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption).match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace tests
