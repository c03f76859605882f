#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QStringList>

#include <QObject>
#include <QPointer>

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Hunspell;
class QTextCodec;

// A Hunspell dictionary pair plus the user's own word list (one word per line, in the local 8-bit
// encoding) and, read as well, a list of the same form in the program folder. Words pass to and from Hunspell in
// the encoding the affix file names.
class VLXSpellChecker
{
    Q_DECLARE_TR_FUNCTIONS(VLXSpellChecker)

public:
    // Stores the user dictionary path, empty for none, and the path of the program folder's list, which is read
    // when it exists and never written. Nothing is opened before init().
    explicit VLXSpellChecker(const QString &userDictionaryPath, const QString &programWordListPath = QString());
    ~VLXSpellChecker();
    VLXSpellChecker(const VLXSpellChecker &) = delete;
    VLXSpellChecker &operator=(const VLXSpellChecker &) = delete;

    // Reads the encoding and the user's words, then parses basePath + ".DIC"/".AFF" on a worker thread, which
    // also makes a missing user's list. Missing files give an empty dictionary, so this is always true.
    bool init(const QString &basePath);
    // As init, but the dictionary is parsed when it is first needed: by a query, or by whenLoaded.
    bool initOnDemand(const QString &basePath);
    // Starts the load of a dictionary set up on demand now, for a text about to be shown; nothing waits for it.
    void loadAhead();
    // Whether the dictionary's load has begun (or ended): by init(), loadAhead() or the first need of it.
    bool loadStarted() const;

    // True when the queries answer without waiting for a load nobody has asked for: the dictionary is loaded (also
    // by a load started ahead that has ended), or init() has started its load. Otherwise starts the load on a
    // worker thread, calls then once it has ended (unless receiver is gone by then) and answers false.
    bool whenLoaded(QObject *receiver, const std::function<void()> &then);

    // Each of these waits until the dictionary is loaded. Before init() every word passes and nothing is
    // suggested.
    bool spell(const QString &word) const;
    // What spell() answered for the word, while the dictionary has taken no word since; nothing when it was not
    // asked. Never waits.
    std::optional<bool> knownSpelling(const QString &word) const;
    QStringList suggest(const QString &word) const;
    // Accepts the word until the program ends; nothing is written.
    void addWord(const QString &word);
    // Accepts the word and appends it to the user dictionary, warning when the file cannot be written.
    void addToUserDictionary(const QString &word);

    bool isActive() const;
    void setActive(bool active);

private:
    // Reads the encoding from the affix file's SET line; false when the file cannot be read.
    bool readEncoding(const QString &affixPath);
    std::vector<std::string> readUserDictionary() const;
    std::string encode(const QString &word) const;
    // Reads the encoding and the user's words; the paths for the load.
    void prepare(const QString &basePath);
    void startLoading() const;
    void loaded() const;
    // The loaded dictionary, waiting for its load; null before init().
    Hunspell *hunspell() const;

    struct Waiter {
        QPointer<QObject> receiver;
        std::function<void()> then;
    };

    QByteArray m_affixFile;
    QByteArray m_dictionaryFile;
    std::vector<std::string> m_userWords;
    // The user's list is missing: the load makes it.
    bool m_makesUserList = false;
    // The load waits for the first need of the dictionary.
    bool m_onDemand = false;
    mutable bool m_loadStarted = false;
    // In the main thread: the worker tells it that the load has ended.
    mutable std::unique_ptr<QObject> m_loadEnd;
    mutable std::vector<Waiter> m_waiters;
    // Hunspell counts the users of the one table of letters its dictionaries share without a lock: they are made
    // and deleted one at a time, whichever thread does it.
    struct HunspellDeleter {
        void operator()(Hunspell *hunspell) const;
    };
    using HunspellPointer = std::unique_ptr<Hunspell, HunspellDeleter>;
    mutable HunspellPointer m_hunspell;
    // The answers of spell(), so that text marked again asks the dictionary only about new words.
    mutable QHash<QString, bool> m_spellings;
    // Declared last: waited for before the members its worker uses go.
    mutable std::future<HunspellPointer> m_loading;
    QString m_userDictionaryPath;
    QString m_programWordListPath;
    QString m_encoding;
    QTextCodec *m_codec = nullptr;
    bool m_affixRead = true;
    bool m_active = true;
};
