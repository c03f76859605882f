#pragma once

#include <QObject>
#include <QScriptable>
#include <QString>

// "gui.api": file dialogs, message boxes and opening files for the scripts. No parent window anywhere.
class VLXScriptGuiAPI : public QObject, protected QScriptable
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE QString getOpenFileName(const QString &filter);
    Q_INVOKABLE QString getOpenFileName2(const QString &filter, const QString &filename);
    Q_INVOKABLE QString getSaveFileName(const QString &filter);
    Q_INVOKABLE QString getSaveFileName2(const QString &filter, const QString &filename);
    // buttons: gui.flags codes combined; the result is the code of the button pressed.
    Q_INVOKABLE int critical(const QString &title, const QString &text, int buttons);
    Q_INVOKABLE int information(const QString &title, const QString &text, int buttons);
    // The value names the one button of the box.
    Q_INVOKABLE int question(const QString &title, const QString &text, int buttons);
    Q_INVOKABLE int warning(const QString &title, const QString &text, int buttons);
    Q_INVOKABLE void shellExec(const QString &file);
};
