#pragma once

#include <QFont>
#include <QObject>
#include <QString>

class CWlSettings;

// The printout settings of the user: five fonts, four page margins in millimetres, the folder of the last PDF
// and the folder logos are chosen from. One object per process, a child of the application object.
class CWlConfig : public QObject
{
    Q_OBJECT

public:
    static CWlConfig *instance();
    // Saves what is in memory.
    ~CWlConfig() override;

    // The five fonts from their default texts; margins and folders stay.
    void setDefaults();
    // Takes every stored key; a missing font or folder keeps its value, a missing margin takes its default.
    void load();
    // Writes all eleven keys, changed or not.
    void save();

    const QFont &headerFont() const { return m_headerFont; }
    const QFont &titleFont() const { return m_titleFont; }
    const QFont &normalFont() const { return m_normalFont; }
    const QFont &footerFont() const { return m_footerFont; }
    const QFont &smallFooterFont() const { return m_smallFooterFont; }
    int leftMargin() const { return m_leftMargin; }
    int rightMargin() const { return m_rightMargin; }
    int topMargin() const { return m_topMargin; }
    int bottomMargin() const { return m_bottomMargin; }
    QString pdfDirectory() const { return m_pdfDirectory; }
    QString logoDirectory() const { return m_logoDirectory; }

    // In memory only; save() keeps them. Every font is set without ligatures, so that a PDF's text holds the
    // letters as typed.
    void setHeaderFont(const QFont &font);
    void setTitleFont(const QFont &font);
    // The small footer follows the normal font in everything but its point size.
    void setNormalFont(const QFont &font);
    void setFooterFont(const QFont &font);
    void setLeftMargin(int millimetres) { m_leftMargin = millimetres; }
    void setRightMargin(int millimetres) { m_rightMargin = millimetres; }
    void setTopMargin(int millimetres) { m_topMargin = millimetres; }
    void setBottomMargin(int millimetres) { m_bottomMargin = millimetres; }
    void setPdfDirectory(const QString &folder) { m_pdfDirectory = folder; }
    void setLogoDirectory(const QString &folder) { m_logoDirectory = folder; }

    // The default fonts, parsed through the scratch font; the stored fonts stay.
    QFont defaultHeaderFont();
    QFont defaultTitleFont();
    QFont defaultNormalFont();
    QFont defaultFooterFont();
    static constexpr int defaultLeftMargin() { return 20; }
    static constexpr int defaultRightMargin() { return 15; }
    static constexpr int defaultTopMargin() { return 10; }
    static constexpr int defaultBottomMargin() { return 15; }
    // The longer side of a stored picture while "foto/imagesize" is unset, in pixels.
    static constexpr int defaultImageSize() { return 600; }

private:
    CWlConfig();
    QFont parsedDefault(const char *text);
    void loadFont(const QString &key, QFont &font);
    void loadMargin(const QString &key, int &margin, int defaultMargin);
    void loadFolder(const QString &key, QString &folder);

    CWlSettings *m_settings;
    QFont m_headerFont;
    QFont m_titleFont;
    QFont m_normalFont;
    QFont m_footerFont;
    QFont m_smallFooterFont;
    QFont m_scratchFont;
    int m_leftMargin = defaultLeftMargin();
    int m_rightMargin = defaultRightMargin();
    int m_topMargin = defaultTopMargin();
    int m_bottomMargin = defaultBottomMargin();
    QString m_pdfDirectory;
    QString m_logoDirectory;
};
