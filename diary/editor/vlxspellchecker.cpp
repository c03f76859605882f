#include "diary/editor/vlxspellchecker.h"

#include "diary/document/diaryglobals.h"
#include "platform/system/threadplacement.h"
#include "platform/ui/messagebox.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextCodec>
#include <QTextStream>

#include <hunspell/hunspell.hxx>

#include <algorithm>
#include <chrono>
#include <mutex>

namespace {

const char DefaultEncoding[] = "ISO8859-1";
// Far more different words than a diary's texts hold.
constexpr int MaxRememberedSpellings = 200000;

// Held while a Hunspell dictionary is made or deleted.
std::mutex &hunspellLetterTable()
{
    static std::mutex table;
    return table;
}

// Hunspell's names for the Windows code pages; Qt knows them as "windows-NNNN".
QTextCodec *codecForEncoding(const QString &name)
{
    static const QRegularExpression microsoftName(QStringLiteral("^microsoft-cp(\\d+)$"),
                                                  QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = microsoftName.match(name);
    const QString qtName = match.hasMatch() ? QStringLiteral("windows-") + match.captured(1) : name;
    if (QTextCodec *codec = QTextCodec::codecForName(qtName.toLatin1()))
        return codec;
    qDebug() << "No codec for the encoding" << name << "- using" << DefaultEncoding;
    return QTextCodec::codecForName(DefaultEncoding);
}

// Opens the user's list with mode, making its folder first: the user's data folder may not exist yet.
bool openUserList(QFile &file, const QString &path, QIODevice::OpenMode mode)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    file.setFileName(path);
    return file.open(mode | QIODevice::Text);
}

} // namespace

VLXSpellChecker::VLXSpellChecker(const QString &userDictionaryPath, const QString &programWordListPath)
    : m_userDictionaryPath(userDictionaryPath)
    , m_programWordListPath(programWordListPath)
    , m_encoding(QLatin1String(DefaultEncoding))
{
}

VLXSpellChecker::~VLXSpellChecker() = default;

void VLXSpellChecker::HunspellDeleter::operator()(Hunspell *hunspell) const
{
    const std::lock_guard<std::mutex> lock(hunspellLetterTable());
    delete hunspell;
}

bool VLXSpellChecker::init(const QString &basePath)
{
    prepare(basePath);
    m_onDemand = false;
    startLoading();
    return true;
}

bool VLXSpellChecker::initOnDemand(const QString &basePath)
{
    prepare(basePath);
    m_onDemand = true;
    return true;
}

void VLXSpellChecker::loadAhead()
{
    startLoading();
}

bool VLXSpellChecker::loadStarted() const
{
    return m_loadStarted;
}

void VLXSpellChecker::prepare(const QString &basePath)
{
    const QString affixPath = basePath + QLatin1String(AffixFileExtension);
    m_affixFile = QFile::encodeName(affixPath);
    m_dictionaryFile = QFile::encodeName(basePath + QLatin1String(DictionaryFileExtension));
    m_affixRead = readEncoding(affixPath);
    m_codec = codecForEncoding(m_encoding);
    m_makesUserList = m_affixRead && !m_userDictionaryPath.isEmpty() && !QFile::exists(m_userDictionaryPath);
    m_userWords = readUserDictionary();
    // A load of the dictionary before goes, and what it was to tell.
    if (m_loading.valid())
        m_loading.wait();
    m_loading = {};
    m_loadEnd.reset();
    m_waiters.clear();
    m_loadStarted = false;
    m_hunspell.reset();
    m_spellings.clear();
}

void VLXSpellChecker::startLoading() const
{
    if (m_loadStarted)
        return;
    m_loadStarted = true;
    if (!m_loadEnd)
        m_loadEnd = std::make_unique<QObject>();
    // Parsing a large dictionary takes long: the caller goes on, and the first query waits for it. A missing user's
    // list is made empty there, for the words to come: in a home on a network share its folders and file are waits.
    // One that cannot be made is told when a word is added to it.
    const QString userListToMake = m_makesUserList ? m_userDictionaryPath : QString();
    m_loading = std::async(std::launch::async, [this, affixFile = m_affixFile, dictionaryFile = m_dictionaryFile,
                                                userWords = m_userWords, userListToMake, loadEnd = m_loadEnd.get(),
                                                starter = platform::system::ThreadPlacement::processor()] {
        platform::system::ThreadPlacement::leaveStartingProcessor(starter);
        if (!userListToMake.isEmpty()) {
            QFile userList;
            openUserList(userList, userListToMake, QIODevice::ReadWrite);
        }
        HunspellPointer hunspell;
        {
            const std::lock_guard<std::mutex> lock(hunspellLetterTable());
            hunspell.reset(new Hunspell(affixFile.constData(), dictionaryFile.constData()));
        }
        for (const std::string &word : userWords)
            hunspell->add(word);
        QMetaObject::invokeMethod(loadEnd, [this] { loaded(); }, Qt::QueuedConnection);
        return hunspell;
    });
}

void VLXSpellChecker::loaded() const
{
    hunspell();
    std::vector<Waiter> waiters;
    waiters.swap(m_waiters);
    for (const Waiter &waiter : waiters) {
        if (waiter.receiver)
            waiter.then();
    }
}

bool VLXSpellChecker::whenLoaded(QObject *receiver, const std::function<void()> &then)
{
    if (m_hunspell || !m_onDemand || m_affixFile.isEmpty())
        return true;
    // Ended before the event loop could tell.
    if (m_loading.valid() && m_loading.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        hunspell();
        return true;
    }
    const bool waiting = std::any_of(m_waiters.begin(), m_waiters.end(),
                                     [receiver](const Waiter &waiter) { return waiter.receiver == receiver; });
    if (!waiting)
        m_waiters.push_back({receiver, then});
    startLoading();
    return false;
}

Hunspell *VLXSpellChecker::hunspell() const
{
    if (m_affixFile.isEmpty())
        return nullptr;
    startLoading();
    if (m_loading.valid())
        m_hunspell = m_loading.get();
    return m_hunspell.get();
}

bool VLXSpellChecker::readEncoding(const QString &affixPath)
{
    m_encoding = QLatin1String(DefaultEncoding);
    QFile affix(affixPath);
    if (!affix.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // Empty lines do not end the scan: affix files often open with a comment block and an empty line.
    static const QRegularExpression setLine(QStringLiteral("^\\s*SET\\s+([A-Z0-9\\-]+)\\s*"),
                                            QRegularExpression::CaseInsensitiveOption);
    while (!affix.atEnd()) {
        const QRegularExpressionMatch match = setLine.match(QString::fromLatin1(affix.readLine()));
        if (match.hasMatch()) {
            m_encoding = match.captured(1);
            qDebug().noquote() << "Encoding set to" << m_encoding;
            break;
        }
    }
    return true;
}

std::vector<std::string> VLXSpellChecker::readUserDictionary() const
{
    std::vector<std::string> words;
    if (m_userDictionaryPath.isEmpty() || !m_affixRead) {
        qDebug() << "User dictionary not set.";
        return words;
    }
    const auto read = [this, &words](QFile &file, bool opened) {
        if (!opened) {
            platform::ui::MessageBox::warning(
                nullptr, tr("Dateifehler"),
                tr("Anwender-Wörterbuch in %1 konnte nicht geöffnet werden").arg(file.fileName()));
            return;
        }
        QTextStream stream(&file);
        while (!stream.atEnd()) {
            const QString line = stream.readLine();
            if (!line.isEmpty())
                words.push_back(encode(line));
        }
    };
    QFile programList(m_programWordListPath);
    if (!m_programWordListPath.isEmpty() && programList.exists())
        read(programList, programList.open(QIODevice::ReadOnly | QIODevice::Text));
    // A missing list has no words yet; the load makes it.
    if (!m_makesUserList) {
        QFile userList(m_userDictionaryPath);
        read(userList, userList.open(QIODevice::ReadOnly | QIODevice::Text));
    }
    return words;
}

std::string VLXSpellChecker::encode(const QString &word) const
{
    return m_codec->fromUnicode(word).toStdString();
}

bool VLXSpellChecker::spell(const QString &word) const
{
    if (const std::optional<bool> known = knownSpelling(word))
        return *known;
    Hunspell *dictionary = hunspell();
    if (!dictionary)
        return true;
    const bool correct = dictionary->spell(encode(word));
    // Bounded: a text of ever new words does not make the list grow without end.
    if (m_spellings.size() >= MaxRememberedSpellings)
        m_spellings.clear();
    m_spellings.insert(word, correct);
    return correct;
}

std::optional<bool> VLXSpellChecker::knownSpelling(const QString &word) const
{
    const auto known = m_spellings.constFind(word);
    if (known == m_spellings.cend())
        return std::nullopt;
    return *known;
}

QStringList VLXSpellChecker::suggest(const QString &word) const
{
    QStringList suggestions;
    Hunspell *dictionary = hunspell();
    if (!dictionary)
        return suggestions;
    for (const std::string &suggestion : dictionary->suggest(encode(word)))
        suggestions << m_codec->toUnicode(suggestion.data(), int(suggestion.size()));
    return suggestions;
}

void VLXSpellChecker::addWord(const QString &word)
{
    if (Hunspell *dictionary = hunspell())
        dictionary->add(encode(word));
    // The word may pass in other letter cases too: the dictionary is asked about those again.
    for (auto known = m_spellings.begin(); known != m_spellings.end();) {
        if (known.key().compare(word, Qt::CaseInsensitive) == 0)
            known = m_spellings.erase(known);
        else
            ++known;
    }
}

void VLXSpellChecker::addToUserDictionary(const QString &word)
{
    addWord(word);
    if (m_userDictionaryPath.isEmpty()) {
        qDebug() << "User dictionary not set.";
        return;
    }
    QFile file;
    if (!openUserList(file, m_userDictionaryPath, QIODevice::Append)) {
        platform::ui::MessageBox::warning(
            nullptr, tr("Dateifehler"),
            tr("Anwender-Wörterbuch in %1 konnte nicht geöffnet werden.\n(Evtl. fehlende Schreibrechte)\n"
               "Hinzufügen des Wortes nicht möglich!")
                .arg(m_userDictionaryPath));
        return;
    }
    QTextStream(&file) << word << '\n';
}

bool VLXSpellChecker::isActive() const
{
    return m_active;
}

void VLXSpellChecker::setActive(bool active)
{
    m_active = active;
}
