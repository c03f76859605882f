#pragma once

#include <QObject>
#include <QString>

// Opens a written PDF in the desktop's viewer once the event loop runs again, then goes.
class PDFReaderTimer : public QObject
{
    Q_OBJECT

public:
    PDFReaderTimer(const QString &path, QObject *parent);

public slots:
    void sl_openPDF();

private:
    QString m_path;
};
