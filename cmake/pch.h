// Qt headers that nearly every source includes, precompiled once and shared by every target.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
