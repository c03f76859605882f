#pragma once

#include <optional>

#include <QSettings>

// While one lives, the settings read on its thread go through the one settings object it names, at its top level,
// rather than each through a settings object of its own: each of those looks for the settings files again, which in
// a home on a network share is a wait for each file. The innermost one counts.
class SharedSettings
{
public:
    explicit SharedSettings(QSettings &settings);
    ~SharedSettings();
    SharedSettings(const SharedSettings &) = delete;
    SharedSettings &operator=(const SharedSettings &) = delete;

    // The settings to read and write through: the shared ones of this thread, else an object of its own. A user
    // leaves them at their top level.
    class Access
    {
    public:
        Access();
        QSettings &operator*() const { return *m_settings; }
        QSettings *operator->() const { return m_settings; }

    private:
        std::optional<QSettings> m_own;
        QSettings *m_settings;
    };

private:
    QSettings *m_previous;
};
