/*
 * Builds spelling dictionaries on disk for tests, an affix file and a word file under one base
 * path, and sets up a checker on them.
 */
#include "tests/diary/editor/dictionaryfixture.h"

#include "diary/document/diaryglobals.h"

#include <QDir>
#include <QFile>
#include <QTextCodec>

QString writeDictionary(const QString &folder, const QString &name, const QByteArray &affix,
                        const QStringList &words, const char *encoding)
{
    const QString base = QDir(folder).filePath(name);
    QFile affixFile(base + QLatin1String(AffixFileExtension));
    // A short write counts as a failure too; the caller sees an empty path.
    if (!affixFile.open(QIODevice::WriteOnly) || affixFile.write(affix) != affix.size())
        return QString();
    QFile dictionaryFile(base + QLatin1String(DictionaryFileExtension));
    if (!dictionaryFile.open(QIODevice::WriteOnly))
        return QString();
    // The word count comes first: the small dictionary gives "4\ngut\nWand\nA\nB\n".
    const QString text = QString::number(words.size()) + QLatin1Char('\n') + words.join(QLatin1Char('\n'))
                         + QLatin1Char('\n');
    dictionaryFile.write(QTextCodec::codecForName(encoding)->fromUnicode(text));
    return base;
}

QString writeSmallDictionary(const QString &folder)
{
    return writeDictionary(folder, QStringLiteral("small"), "SET UTF-8\nTRY aen\nMAXNGRAMSUGS 0\n",
                           {QStringLiteral("gut"), QStringLiteral("Wand"), QStringLiteral("A"), QStringLiteral("B")});
}

// Members are built in the order they are declared: folder has its path before userFile is derived
// from it, and checker gets a finished userFile.
SmallChecker::SmallChecker()
    : userFile(folder.filePath(QStringLiteral("user.txt")))
    , checker(userFile)
{
    ready = folder.isValid() && checker.init(writeSmallDictionary(folder.path()));
}

QByteArray fileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
