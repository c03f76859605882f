#pragma once

#include <QSettings>

// The application's settings with calls that tell whether the store took or gave the value.
class CWlSettings : public QSettings
{
public:
    explicit CWlSettings(QObject *parent = nullptr);

    // Stores value under key; true when the store reports no error after writing it out.
    bool set(const QString &key, const QVariant &value);
    // Reads key into out; false, with out invalid, when the key is absent or the store reports an error.
    bool get(const QString &key, QVariant &out);
};
