// Test headers on top of pch.h.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
