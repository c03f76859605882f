/*
 * Keeps the printout settings in memory and moves them to and from CWlSettings. The single object
 * starts from built-in defaults, overlays whatever is stored, and saves again when it is
 * destroyed, so load() must run after setDefaults(). The setters change memory alone; a caller
 * that needs the values on disk earlier calls save(). Fonts pass through
 * FontResolver::withoutLigatures on the way in, whether they come from a default text, the
 * settings or a setter.
 */
#include "diary/printing/cwlconfig.h"

#include "diary/document/cwlsettings.h"
#include "platform/files/programsidefolder.h"
#include "platform/gdi/fontresolver.h"

#include <QCoreApplication>

namespace {

// As stored by the first versions; QFont::fromString reads past the blanks before the point size.
const char DefaultHeaderFont[] = "Arial, 10,-1,5,75,0,0,0,0,0";
// In QFont's text form the second field is the point size and the fifth the weight, where 75 is
// bold and 50 normal: headings are 17 points bold, the normal text 9 points normal.
const char DefaultTitleFont[] = "Arial,17,-1,5,75,0,0,0,0,0";
const char DefaultNormalFont[] = "Arial,9,-1,5,50,0,0,0,0,0";
const char DefaultFooterFont[] = "Arial, 7,-1,5,50,0,0,0,0,0";
const char DefaultSmallFooterFont[] = "Arial, 5,-1,5,50,0,0,0,0,0";

// load() and save() share these keys, and users' settings already hold them. A changed spelling,
// even of an umlaut, would leave the stored value unfound and bring back the default.
const QString HeaderFontKey = QStringLiteral("Printout/Kopfzeile");
const QString TitleFontKey = QStringLiteral("Printout/Überschriften");
const QString NormalFontKey = QStringLiteral("Printout/Normaltext");
const QString FooterFontKey = QStringLiteral("Printout/Fußzeile");
const QString SmallFooterFontKey = QStringLiteral("Printout/Fußzeile klein");
const QString PdfDirectoryKey = QStringLiteral("Printout/PDF directory");
const QString LeftMarginKey = QStringLiteral("Printout/Left Margin");
const QString RightMarginKey = QStringLiteral("Printout/Right Margin");
const QString TopMarginKey = QStringLiteral("Printout/Top Margin");
const QString BottomMarginKey = QStringLiteral("Printout/Bottom Margin");
const QString LogoDirectoryKey = QStringLiteral("Logo/logo directory");

} // namespace

// The first call needs an existing application object, because the constructor reads its directory
// and makes it the parent. The pointer stays valid until the application object deletes its
// children.
CWlConfig *CWlConfig::instance()
{
    static CWlConfig *config = new CWlConfig;
    return config;
}

CWlConfig::CWlConfig()
    : m_settings(new CWlSettings(this))
    , m_pdfDirectory(platform::files::ProgramSideFolder::writable(QCoreApplication::applicationDirPath(),
                                                                  QStandardPaths::DocumentsLocation))
    , m_logoDirectory(QCoreApplication::applicationDirPath())
{
    setParent(QCoreApplication::instance());
    // The defaults come first because loadFont leaves a font alone when its key is missing.
    setDefaults();
    load();
}

CWlConfig::~CWlConfig()
{
    // The settings object is a child and is deleted only in the QObject destructor, after this
    // body, so it can still be written here.
    save();
}

void CWlConfig::setDefaults()
{
    m_headerFont.fromString(QLatin1String(DefaultHeaderFont));
    m_titleFont.fromString(QLatin1String(DefaultTitleFont));
    m_normalFont.fromString(QLatin1String(DefaultNormalFont));
    m_footerFont.fromString(QLatin1String(DefaultFooterFont));
    m_smallFooterFont.fromString(QLatin1String(DefaultSmallFooterFont));
    for (QFont *font : {&m_headerFont, &m_titleFont, &m_normalFont, &m_footerFont, &m_smallFooterFont})
        *font = FontResolver::withoutLigatures(*font);
}

void CWlConfig::loadFont(const QString &key, QFont &font)
{
    QVariant value;
    if (m_settings->get(key, value) && font.fromString(value.toString()))
        font = FontResolver::withoutLigatures(font);
}

void CWlConfig::loadMargin(const QString &key, int &margin, int defaultMargin)
{
    QVariant value;
    // The default stands in for a missing key only; a stored text that is no number gives 0
    // through toInt().
    margin = m_settings->get(key, value) ? value.toInt() : defaultMargin;
}

void CWlConfig::loadFolder(const QString &key, QString &folder)
{
    QVariant value;
    if (m_settings->get(key, value))
        folder = value.toString();
}

void CWlConfig::load()
{
    loadFont(HeaderFontKey, m_headerFont);
    loadFont(TitleFontKey, m_titleFont);
    loadFont(NormalFontKey, m_normalFont);
    loadFont(FooterFontKey, m_footerFont);
    loadFont(SmallFooterFontKey, m_smallFooterFont);
    loadFolder(PdfDirectoryKey, m_pdfDirectory);
    loadMargin(LeftMarginKey, m_leftMargin, defaultLeftMargin());
    loadMargin(RightMarginKey, m_rightMargin, defaultRightMargin());
    loadMargin(TopMarginKey, m_topMargin, defaultTopMargin());
    loadMargin(BottomMarginKey, m_bottomMargin, defaultBottomMargin());
    loadFolder(LogoDirectoryKey, m_logoDirectory);
}

void CWlConfig::save()
{
    // Each write rewrites and syncs the whole settings file, and every printout saves on its end: a value that
    // is stored already is left.
    const auto store = [this](const QString &key, const QVariant &value) {
        // Both sides are compared as text, so a margin held as the number 20 equals a stored "20"
        // and is not written again.
        QVariant stored;
        if (!m_settings->get(key, stored) || stored.toString() != value.toString())
            m_settings->set(key, value);
    };
    store(HeaderFontKey, m_headerFont.toString());
    store(TitleFontKey, m_titleFont.toString());
    store(NormalFontKey, m_normalFont.toString());
    store(FooterFontKey, m_footerFont.toString());
    store(SmallFooterFontKey, m_smallFooterFont.toString());
    store(PdfDirectoryKey, m_pdfDirectory);
    store(LeftMarginKey, m_leftMargin);
    store(RightMarginKey, m_rightMargin);
    store(TopMarginKey, m_topMargin);
    store(BottomMarginKey, m_bottomMargin);
    store(LogoDirectoryKey, m_logoDirectory);
}

void CWlConfig::setHeaderFont(const QFont &font)
{
    m_headerFont = FontResolver::withoutLigatures(font);
}

void CWlConfig::setTitleFont(const QFont &font)
{
    m_titleFont = FontResolver::withoutLigatures(font);
}

void CWlConfig::setFooterFont(const QFont &font)
{
    m_footerFont = FontResolver::withoutLigatures(font);
}

void CWlConfig::setNormalFont(const QFont &font)
{
    // The size is read before the small footer font is overwritten. With a small footer of 5
    // points, choosing a 12 point normal font gives a small footer in the new family, still at 5
    // points.
    const qreal smallFooterSize = m_smallFooterFont.pointSizeF();
    m_normalFont = FontResolver::withoutLigatures(font);
    m_smallFooterFont = m_normalFont;
    m_smallFooterFont.setPointSizeF(smallFooterSize);
}

QFont CWlConfig::parsedDefault(const char *text)
{
    m_scratchFont.fromString(QLatin1String(text));
    // Returned by value, so the next parse into the scratch font does not alter a font handed out
    // earlier. Ligatures are dealt with only when a setter takes the font.
    return m_scratchFont;
}

QFont CWlConfig::defaultHeaderFont()
{
    return parsedDefault(DefaultHeaderFont);
}

QFont CWlConfig::defaultTitleFont()
{
    return parsedDefault(DefaultTitleFont);
}

QFont CWlConfig::defaultNormalFont()
{
    return parsedDefault(DefaultNormalFont);
}

QFont CWlConfig::defaultFooterFont()
{
    return parsedDefault(DefaultFooterFont);
}
