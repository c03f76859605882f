#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class VLXPrintTextModel;

// The 72 numbered texts of the printouts: translated defaults that the user may replace per language.
// One object per process, made on first use and kept to the end.
class CWlTexts : public QObject
{
    Q_OBJECT

public:
    static CWlTexts *instance();

    // The printout text of an id from 0 to 71; empty for any other id.
    QString text(int id) const;
    // Back to the defaults in memory; nothing is stored.
    void resetToDefaults();
    VLXPrintTextModel *model() const { return m_model; }

    // The defaults as translated when the object was made, in id order.
    static QStringList defaultTexts;

private:
    CWlTexts();

    VLXPrintTextModel *m_model = nullptr;
};

// Template to printout text for the scripts' tr; empty without a model.
QMap<QString, QString> currentPrintTexts();
