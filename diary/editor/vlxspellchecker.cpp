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
#include <utility>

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

// The lines of a word list that are not empty, in the dictionary's encoding.
void readWords(QFile &file, const QTextCodec *codec, std::vector<std::string> &words)
{
    QTextStream stream(&file);
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        if (!line.isEmpty())
            words.push_back(codec->fromUnicode(line).toStdString());
    }
}

// Adds the words of the program folder's list, when there is one, and of the user's list, which is made empty
// when it is missing, for the words to come; the lists that could not be read.
QStringList readWordLists(const QString &programListPath, const QString &userListPath, const QTextCodec *codec,
                          std::vector<std::string> &words)
{
    QStringList unreadable;
    QFile programList(programListPath);
    if (!programListPath.isEmpty() && programList.exists()) {
        if (programList.open(QIODevice::ReadOnly | QIODevice::Text))
            readWords(programList, codec, words);
        else
            unreadable << programListPath;
    }
    QFile userList;
    if (openUserList(userList, userListPath,
                     QFile::exists(userListPath) ? QIODevice::ReadOnly : QIODevice::ReadWrite))
        readWords(userList, codec, words);
    else
        unreadable << userListPath;
    return unreadable;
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
    // A load of the dictionary before goes, and what it was to tell; its thread read the members set here.
    if (m_loading.valid())
        m_loading.wait();
    m_loading = {};
    const QString affixPath = basePath + QLatin1String(AffixFileExtension);
    m_affixFile = QFile::encodeName(affixPath);
    m_dictionaryFile = QFile::encodeName(basePath + QLatin1String(DictionaryFileExtension));
    m_affixRead = readEncoding(affixPath);
    m_codec = codecForEncoding(m_encoding);
    m_readsUserWords = !m_userDictionaryPath.isEmpty() && m_affixRead;
    if (!m_readsUserWords)
        qDebug() << "User dictionary not set.";
    m_loadEnd.reset();
    m_unreadableLists.clear();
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
    // Parsing a large dictionary takes long: the caller goes on, and the first query waits for it. The word lists
    // are read there too: in a home on a network share each of their files is a wait.
    const QString programList = m_readsUserWords ? m_programWordListPath : QString();
    const QString userList = m_readsUserWords ? m_userDictionaryPath : QString();
    m_loading = std::async(std::launch::async, [this, affixFile = m_affixFile, dictionaryFile = m_dictionaryFile,
                                                programList, userList, codec = m_codec, loadEnd = m_loadEnd.get(),
                                                starter = platform::system::ThreadPlacement::processor()] {
        platform::system::ThreadPlacement::leaveStartingProcessor(starter);
        Load load;
        std::vector<std::string> userWords;
        if (!userList.isEmpty())
            load.unreadableLists = readWordLists(programList, userList, codec, userWords);
        {
            const std::lock_guard<std::mutex> lock(hunspellLetterTable());
            load.hunspell.reset(new Hunspell(affixFile.constData(), dictionaryFile.constData()));
        }
        for (const std::string &word : userWords)
            load.hunspell->add(word);
        QMetaObject::invokeMethod(loadEnd, [this] { loaded(); }, Qt::QueuedConnection);
        return load;
    });
}

void VLXSpellChecker::loaded() const
{
    hunspell();
    // Told here, on the window's thread, once the load has ended; the checker works without those words.
    const QStringList unreadable = std::exchange(m_unreadableLists, QStringList());
    for (const QString &path : unreadable)
        platform::ui::MessageBox::warning(nullptr, tr("Dateifehler"),
                                          tr("Anwender-Wörterbuch in %1 konnte nicht geöffnet werden").arg(path));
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
    if (m_loading.valid()) {
        Load load = m_loading.get();
        m_hunspell = std::move(load.hunspell);
        m_unreadableLists = load.unreadableLists;
    }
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
