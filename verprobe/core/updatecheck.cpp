/*
 * Decides what the update checker has to tell the user, without showing anything itself. run()
 * reads the local files, asks the server named in config.txt for its list, and then either
 * collects error lines or compares versions, before a dialog is chosen. The steps share the lines
 * read, the reply and m_decision, and each relies on the earlier ones. The comparison runs only
 * without error bits, which guarantees that the installed list was read and the reply has a body.
 */
#include "verprobe/core/updatecheck.h"

#include "verprobe/core/checkfiles.h"
#include "verprobe/core/textlines.h"

#include <cstring>
#include <optional>

namespace verprobe {

namespace {

constexpr int ConfigLineCount = 3;
constexpr int MaxInstalledLines = 20;
constexpr int MaxServerLines = 12;
constexpr int BodyCopySize = 2000;
// The update list's text fits a buffer of 1000 bytes with its terminator.
constexpr int UpdateListCapacity = 999;

// The order in which the error lines appear in the dialog.
const ErrorBit errorBitsInOrder[ErrorBitCount] = {ConfigMissing, ConfigInvalid, VersionsMissing,
                                                  NoConnection, ServerUnavailable, ServerFileInvalid};

// Empty lines, lines that begin with white space and ";" comments name no program.
bool namesNoProgram(const QByteArray &line)
{
    if (line.isEmpty())
        return true;
    const char first = line.at(0);
    return first == ' ' || (first >= '\t' && first <= '\r') || first == ';';
}

// The text after the first colon; nothing for a line without one.
std::optional<QByteArray> versionOf(const QByteArray &line)
{
    const int colon = line.indexOf(':');
    if (colon < 0)
        return std::nullopt;
    return line.mid(colon + 1);
}

} // namespace

bool IsStartupMode(int argc, const char *const argv[])
{
    // Only the first argument is looked at, and only its first two characters, so "-start" selects
    // start-up mode as well.
    return argc > 1 && std::strncmp(argv[1], "-s", 2) == 0;
}

UpdateCheck::UpdateCheck(const UpdateCheckOptions &options)
    : m_options(options)
{
}

// Error bits and texts are added to m_decision and not reset here, so an object is meant for one
// run.
UpdateDecision UpdateCheck::run()
{
    m_decision.startupMode = m_options.startupMode;
    m_decision.language = GetLanguage();
    readFiles();
    // Without config.txt there is no address to ask; ConfigMissing is already set then. A missing
    // versions.txt does not prevent the request.
    if (m_configRead)
        requestServerList();
    if (m_decision.errorBits != 0) {
        // With the mark set, a failed check at start-up ends before any error text is collected or
        // a dialog chosen; the exit code -1 is what reports it.
        if (m_options.startupMode && HasNoMessagesMark(ErrorMarkFile)) {
            m_decision.exitCode = -1;
            return m_decision;
        }
        collectErrorLines();
    } else {
        compareVersions();
    }
    chooseDialog();
    return m_decision;
}

void UpdateCheck::readFiles()
{
    if (const std::optional<QByteArray> config = ReadWholeFile(ConfigFile)) {
        m_configRead = true;
        m_configLines = SplitLines(*config, '\n', ConfigLineCount);
        // SplitLines() stops at three lines, so this means fewer than two line feeds. "host\n\n"
        // passes, as its lines are "host", "" and "".
        if (m_configLines.size() < ConfigLineCount)
            m_decision.errorBits |= ConfigInvalid;
    } else {
        m_decision.errorBits |= ConfigMissing;
    }

    if (const std::optional<QByteArray> installed = ReadWholeFile(VersionsFile))
        m_installedLines = SplitLines(*installed, '\n', MaxInstalledLines);
    else
        m_decision.errorBits |= VersionsMissing;

    // The acknowledged versions are loaded in start-up mode only, so a check outside it compares
    // with the installed versions.
    if (!m_options.startupMode)
        return;
    if (const std::optional<QByteArray> known = ReadWholeFile(WrittenFilePath(KnownVersionsFile))) {
        m_knownRead = true;
        m_knownLines = SplitLines(*known, '\n', MaxInstalledLines);
    }
}

// An invalid config.txt is asked for all the same; only an address too long to send counts as invalid
// without a request.
void UpdateCheck::requestServerList()
{
    SetReceiveTimeout(m_options.receiveTimeoutMs);
    // first() needs a line to exist: SplitLines() returns at least one, even for an empty file.
    // The line holds host and path.
    const int received =
        HttpGetUrl(m_configLines.first(), &m_reply, m_options.port, QDeadlineTimer(m_options.requestLimitMs));
    if (received == AddressTooLong) {
        m_decision.errorBits |= ConfigInvalid;
        return;
    }
    // Cut before the checks below, so that they see the same text as the comparison. After a
    // failed request or an empty reply the text is empty and all three bits are set: 8 + 16 + 32 =
    // 56.
    m_reply = TextUpToNul(m_reply);
    if (received < 1)
        m_decision.errorBits |= NoConnection;
    // Only the status line counts: an error page may well say "200 OK" in its body.
    const QByteArray statusLine = m_reply.left(m_reply.indexOf('\n'));
    if (!statusLine.contains("200 OK"))
        m_decision.errorBits |= ServerUnavailable;
    // The empty line that ends the headers must be there, as compareVersions() takes what follows
    // it as the list.
    if (!m_reply.contains("\r\n\r\n"))
        m_decision.errorBits |= ServerFileInvalid;
}

void UpdateCheck::collectErrorLines()
{
    for (const ErrorBit bit : errorBitsInOrder) {
        if (m_decision.errorBits & bit)
            m_decision.errorText += ErrorLine(m_decision.language, bit) + QLatin1String("\r\n");
    }
}

void UpdateCheck::compareVersions()
{
    // The search succeeds here, since a reply without the empty line has set ServerFileInvalid.
    // The 4 skips its two line ends.
    const QByteArray body = m_reply.mid(m_reply.indexOf("\r\n\r\n") + 4);
    m_decision.bodyCopy = body.left(BodyCopySize);
    // Split from the whole body, not from the shortened copy. A program beyond the server's
    // twelfth line is not found and so not reported.
    const QList<QByteArray> serverLines = SplitLines(body, '\n', MaxServerLines);

    for (const QByteArray &line : qAsConst(m_installedLines)) {
        if (namesNoProgram(line))
            continue;
        const std::optional<QByteArray> installed = versionOf(line);
        if (!installed)
            continue;
        // Versions the user already acknowledged are not offered again.
        std::optional<QByteArray> reference = installed;
        // With "A:1.0" installed and "A:1.1" known, an offered 1.1 is skipped, while 1.2 is listed
        // as an update from 1.0. A known line without a colon leaves no reference, and the program
        // is skipped.
        const int known = m_knownRead ? FindLineByKey(m_knownLines, line) : -1;
        if (known >= 0)
            reference = versionOf(m_knownLines.at(known));
        const int offered = FindLineByKey(serverLines, line);
        const std::optional<QByteArray> server =
            offered >= 0 ? versionOf(serverLines.at(offered)) : std::nullopt;
        // Any difference counts as an update; the versions are not ordered, so a lower number on
        // the server is listed too.
        if (!reference || !server || StringsEqual(*reference, *server))
            continue;
        // The colon exists, because versionOf() found one in this line. Once a line does not fit,
        // the comparison ends, even if a later one were shorter.
        if (!appendUpdateLine(line.left(line.indexOf(':')), *installed, *server))
            return;
    }
}

bool UpdateCheck::appendUpdateLine(const QByteArray &name, const QByteArray &installed, const QByteArray &server)
{
    const QByteArray line = name + "\t " + installed + "\t Update: " + server + "\r\n";
    // Lines go in whole or not at all. For "A" from 1.0 to 1.1 the line has 21 bytes: it still
    // fits after 978 bytes, but not after 979.
    if (m_decision.updateList.size() + line.size() > UpdateListCapacity)
        return false;
    m_decision.updateList += line;
    return true;
}

void UpdateCheck::chooseDialog()
{
    // The update list and the error text come from different branches of run(), so at most one is
    // filled. With neither, a known-versions file that was read suppresses the up-to-date notice
    // even without its mark.
    if (!m_decision.updateList.isEmpty())
        m_decision.dialog = UpdateDecision::UpdatesDialog;
    else if (!m_decision.errorText.isEmpty())
        m_decision.dialog = UpdateDecision::ErrorDialog;
    else if (m_knownRead || (m_options.startupMode && HasNoMessagesMark(UpToDateMarkFile)))
        m_decision.dialog = UpdateDecision::NoDialog;
    else
        m_decision.dialog = UpdateDecision::UpToDateDialog;
}

} // namespace verprobe
