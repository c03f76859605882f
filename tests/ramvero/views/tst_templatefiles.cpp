#include "ramvero/views/crtftemplatefile.h"
#include "ramvero/views/ctabtemplatefile.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

std::unique_ptr<CRTFTemplateFile> makeTemplate(bool rtf)
{
    if (rtf)
        return std::make_unique<CRTFTemplateFile>();
    return std::make_unique<CTABTemplateFile>();
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The two export templates: loading with the line breaks of each format, replacing placeholders
// by texts and numbers, and saving through the save dialog.
class TestTemplateFiles : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_files;

    // A template file with these bytes, loaded into a template of the format.
    std::unique_ptr<CRTFTemplateFile> loaded(bool rtf, const QByteArray &bytes)
    {
        const QString path = m_files.filePath(rtf ? QStringLiteral("vorlage.rtf") : QStringLiteral("vorlage.txt"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            qFatal("cannot write the template");
        file.close();
        std::unique_ptr<CRTFTemplateFile> loadedTemplate = makeTemplate(rtf);
        if (!loadedTemplate->Load(path))
            qFatal("template not loaded");
        return loadedTemplate;
    }

private slots:
    void loadingPreparesTheText_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QByteArray>("tab");
        QTest::newRow("breaks between texts") << QByteArray("a\r\nb\nc\rd") << QByteArray("abc\rd")
                                              << QByteArray("a\r\nb\nc\rd");
        QTest::newRow("control word ended by CR LF") << QByteArray("{\\par\r\nText}") << QByteArray("{\\par Text}")
                                                     << QByteArray("{\\par\r\nText}");
        QTest::newRow("control word ended by LF") << QByteArray("\\b\nfett") << QByteArray("\\b fett")
                                                  << QByteArray("\\b\nfett");
        QTest::newRow("control word with a number") << QByteArray("\\fs20\r\n\\li-360\nx")
                                                    << QByteArray("\\fs20 \\li-360 x")
                                                    << QByteArray("\\fs20\r\n\\li-360\nx");
        QTest::newRow("control word ended by a blank") << QByteArray("\\par \r\nText") << QByteArray("\\par Text")
                                                       << QByteArray("\\par \r\nText");
        QTest::newRow("escaped backslash before letters") << QByteArray("\\\\par\r\nx") << QByteArray("\\\\parx")
                                                          << QByteArray("\\\\par\r\nx");
        QTest::newRow("hex character") << QByteArray("\\'e4\r\nx") << QByteArray("\\'e4x")
                                       << QByteArray("\\'e4\r\nx");
        QTest::newRow("cut at the first NUL") << QByteArray("vor\0nach", 8) << QByteArray("vor") << QByteArray("vor");
    }

    void loadingPreparesTheText()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, rtf);
        QFETCH(QByteArray, tab);
        QCOMPARE(loaded(true, file)->GetText().Bytes(), rtf);
        QCOMPARE(loaded(false, file)->GetText().Bytes(), tab);
    }

    void missingFileIsNotLoaded()
    {
        for (bool rtf : {true, false}) {
            std::unique_ptr<CRTFTemplateFile> missing = makeTemplate(rtf);
            QVERIFY(!missing->Load(m_files.filePath(QStringLiteral("fehlt.rtf"))));
            QVERIFY(!missing->Load(m_files.path()));
        }
    }

    void placeholderBrokenOverTwoLines()
    {
        const QByteArray file("Name: [[PROJEKT_\r\nNAME]]\r\n");
        std::unique_ptr<CRTFTemplateFile> rtf = loaded(true, file);
        QCOMPARE(rtf->ReplaceText("PROJEKT_NAME", "Neubau"), 1);
        QCOMPARE(rtf->GetText(), CString("Name: Neubau"));
        std::unique_ptr<CRTFTemplateFile> tab = loaded(false, file);
        QCOMPARE(tab->ReplaceText("PROJEKT_NAME", "Neubau"), 0);
        QCOMPARE(tab->GetText().Bytes(), file);
    }

    void everyOccurrenceIsReplaced()
    {
        for (bool rtf : {true, false}) {
            std::unique_ptr<CRTFTemplateFile> filled =
                loaded(rtf, "[[WRG]] [[wrg]] [[WRG]][[WRG]] [[[WRG]]] [[IN_XY]] [[WRG");
            QCOMPARE(filled->ReplaceText("WRG", "<[[WRG]]>"), 4);
            // Exact and case-sensitive; a replacement is not searched again; unknown names stay.
            QCOMPARE(filled->GetText(),
                     CString("<[[WRG]]> [[wrg]] <[[WRG]]><[[WRG]]> [<[[WRG]]>] [[IN_XY]] [[WRG"));
            QCOMPARE(filled->ReplaceText("FEHLT", "x"), 0);
        }
    }

    void numbersAreFormatted_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<CString>("text");
        QTest::newRow("grouped, one decimal") << -1234.5 << 1 << CString("-1.234,5");
        QTest::newRow("two decimals") << 0.25 << 2 << CString("0,25");
        QTest::newRow("rounded") << 12.999 << 2 << CString("13,00");
        QTest::newRow("no decimals") << 1234567.8 << 0 << CString("1.234.568");
        QTest::newRow("minus zero") << -0.0 << 2 << CString("0,00");
    }

    void numbersAreFormatted()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(CString, text);
        std::unique_ptr<CRTFTemplateFile> filled = loaded(true, "<[[N]]>");
        QCOMPARE(filled->ReplaceNumber("N", value, decimals), 1);
        QCOMPARE(filled->GetText(), "<" + text + ">");
    }

    void wholeNumbers()
    {
        std::unique_ptr<CRTFTemplateFile> filled = loaded(false, "[[A]];[[B]]");
        QCOMPARE(filled->ReplaceInt("A", 7), 1);
        QCOMPARE(filled->ReplaceInt("B", -12345), 1);
        QCOMPARE(filled->GetText(), CString("7;-12345"));
    }

    void textsAreEscapedOnlyForRichText()
    {
        std::unique_ptr<CRTFTemplateFile> rtf = loaded(true, "{\\b [[PROJEKT_NAME]]}");
        rtf->ReplaceText("PROJEKT_NAME", "a{b}\\c Ä");
        QCOMPARE(rtf->GetText(), CString("{\\b a\\{b\\}\\\\c Ä}"));
        std::unique_ptr<CRTFTemplateFile> tab = loaded(false, "[[PROJEKT_NAME]]\t1\r\n");
        tab->ReplaceText("PROJEKT_NAME", "a{b}\\c Ä");
        QCOMPARE(tab->GetText(), CString("a{b}\\c Ä\t1\r\n"));
    }

    void saveAsAsksForTheTarget_data()
    {
        QTest::addColumn<bool>("rtf");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("filter");
        QTest::newRow("rich text") << true << "rtf" << "RTF-Dateien (*.rtf);;Alle Dateien (*.*)";
        QTest::newRow("tab text") << false << "txt" << "TXT-TAB-Dateien (*.txt);;Alle Dateien (*.*)";
    }

    void saveAsAsksForTheTarget()
    {
        QFETCH(bool, rtf);
        QFETCH(QString, suffix);
        QFETCH(QString, filter);
        std::unique_ptr<CRTFTemplateFile> filled = loaded(rtf, "Wert: [[X]]\r\n");
        filled->ReplaceInt("X", 42);
        const QString target = m_files.filePath(QStringLiteral("export.") + suffix);
        QFile::remove(target);

        tests::ScriptedDialogs dialogs;
        dialogs.answerFile(target);
        QVERIFY(filled->SaveAs());
        const platform::ui::FileRequest request = dialogs.last().file;
        QCOMPARE(request.kind, platform::ui::FileDialogKind::Save);
        QCOMPARE(request.defaultSuffix, suffix);
        QCOMPARE(request.filter, filter);
        QCOMPARE(request.selectedFilter, filter.section(QStringLiteral(";;"), 0, 0));
        QVERIFY(request.confirmOverwrite);
        QCOMPARE(request.directory, QString());
        QCOMPARE(readAll(target), filled->GetText().Bytes());

        // Cancelled: nothing written, and no failure.
        QFile::remove(target);
        dialogs.answerFile(QString());
        QVERIFY(filled->SaveAs());
        QVERIFY(!QFile::exists(target));

        // A target that cannot be written.
        dialogs.answerFile(m_files.filePath(QStringLiteral("fehlt/export.") + suffix));
        QVERIFY(!filled->SaveAs());
        dialogs.answerFile(m_files.path());
        QVERIFY(!filled->SaveAs());
        QCOMPARE(dialogs.calls().size(), 4);
    }

    void writeReplacesTheFileWhole()
    {
        const QString target = m_files.filePath(QStringLiteral("ziel.txt"));
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100, 'x'));
        old.close();
        std::unique_ptr<CRTFTemplateFile> filled = loaded(false, "kurz");
        QVERIFY(filled->Write(target));
        QCOMPARE(readAll(target), QByteArray("kurz"));
        // Only the target is left in the folder: the temporary file was renamed over it.
        QCOMPARE(QDir(m_files.path()).entryList({QStringLiteral("ziel*")}, QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("ziel.txt")});
    }
};

WL_TEST_MAIN(TestTemplateFiles)
#include "tst_templatefiles.moc"
