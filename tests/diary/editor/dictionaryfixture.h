#pragma once

#include "diary/editor/vlxspellchecker.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Writes <folder>/<name>.AFF with the affix lines and <folder>/<name>.DIC with the word count and the
// words in the given encoding; returns the base path.
QString writeDictionary(const QString &folder, const QString &name, const QByteArray &affix,
                        const QStringList &words, const char *encoding = "UTF-8");

// The pair the edit tests use: "gut", "Wand", "A" and "B" in UTF-8; suggestions come only from small
// changes of a word ("Wnad", "Wnd"), never from likeness ("Mauer" has none).
QString writeSmallDictionary(const QString &folder);

// A checker on the small pair, with the user dictionary "user.txt" beside it in a fresh folder.
struct SmallChecker {
    SmallChecker();

    QTemporaryDir folder;
    QString userFile;
    VLXSpellChecker checker;
    bool ready = false;
};

// The whole file, or an empty array when it cannot be read.
QByteArray fileContents(const QString &path);
