// Test headers on top of pch.h.
#include <QTest>
