// Every window and dialog of the estimator, made once and shown offscreen, shows each of its texts whole, and
// the wheel passing over a form turns none of its controls that do not have the focus.

#include "baukosten/resource.h"
#include "tests/baukosten/app/baukostenrun.h"
#include "tests/support/formwalker.h"
#include "tests/support/testmain.h"

// Each test gathers the texts found cut, or the controls found turned, into string lists and
// passes only when they are empty, so a failure can name what it found.
class TestBaukostenForms : public QObject
{
    Q_OBJECT

private:
    // Made anew for each test and each data row, so a page selected or a list widened in one row
    // does not carry over to the next.
    std::unique_ptr<BaukostenRun> m_run;

    // With every list showing its widest choice on request.
    QStringList mainWindowCuts(bool widest) const
    {
        // The lists must be switched to their widest entries before the measurement below, which
        // looks at the window as it then stands.
        if (widest)
            tests::FormWalker::showWidestEntries(m_run->Frame()->GetSafeHwnd());
        return tests::FormWalker::cutTextsAtDefaultAndMinimumSize(m_run->Frame()->GetSafeHwnd());
    }

private slots:
    void init()
    {
        m_run = std::make_unique<BaukostenRun>();
        QVERIFY(m_run->Start());
    }

    void cleanup() { m_run.reset(); }

    void quickCalculator_data()
    {
        QTest::addColumn<bool>("widest");
        QTest::newRow("as opened") << false;
        QTest::newRow("widest choices") << true;
    }

    void quickCalculator()
    {
        QFETCH(bool, widest);
        QVERIFY(tests::FormWalker::reportCuts(mainWindowCuts(widest)));
    }

    // A house saved with the widest choices shows each of them whole when its file is opened again.
    void quickCalculatorOfAReopenedFile()
    {
        // A run of its own, started on the file.
        m_run.reset();
        // The old run is already destroyed at this point. Assigning alone would construct the new
        // run while the old one still existed. The path comes from the new run's folder, so the
        // run has to exist before the file is written, but is started only afterwards.
        m_run = std::make_unique<BaukostenRun>();
        const QString path = m_run->folder.filePath(QStringLiteral("wintergarten.tvl"));
        {
            // The inner scope ends this document before the program starts and opens the same
            // file.
            CBaukostenDoc house;
            house.OnNewDocument();
            house.m_strBauwerkstyp = "Mehrfamilienhaus";
            house.m_strGrundrisse = "geschlossene Räume";
            house.m_strWintergarten = "groß / zweigeschossig";
            house.m_strZuwegung = "beengte Baustelle";
            QVERIFY(house.OnSaveDocument(path));
        }
        QVERIFY(m_run->Start({path}));
        // Shows that the saved choice really came back. Otherwise a list showing some shorter text
        // could pass the width check below.
        QCOMPARE(m_run->Text(IDC_WINTERGARTEN), QStringLiteral("groß / zweigeschossig"));
        QVERIFY(tests::FormWalker::reportCuts(mainWindowCuts(false)));
    }

    void detailPages_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("widest");
        // The position of a title is the page index handed to the inner strip, so the order must
        // follow that strip and the loop bound must match the number of titles.
        const char *titles[] = {"Baugrube", "Gründung", "Außenwände", "Innenwände",
                                "Decken",   "Dächer",   "Technik",    "Non-Baukosten"};
        for (int page = 0; page < 8; ++page) {
            QTest::newRow(titles[page]) << page << false;
            // Each page gives two rows: page 1 gives "Gründung" with false and "Gründung, widest
            // choices" with true.
            QTest::newRow(qPrintable(QStringLiteral("%1, widest choices").arg(QString::fromUtf8(titles[page]))))
                << page << true;
        }
    }

    void detailPages()
    {
        QFETCH(int, page);
        QFETCH(bool, widest);
        // Page 1 of the outer strip is the detail calculator; the inner strip then picks the cost
        // group.
        m_run->View()->m_TabCtrl.SelectPage(1);
        m_run->View()->m_Detail.m_TabCtrl.SelectPage(page);
        QVERIFY(tests::FormWalker::reportCuts(mainWindowCuts(widest)));
        // The form scrolls past its lists and sliders, turning none.
        QWidget *window = m_run->Frame()->GetSafeHwnd();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QStringList turned = tests::FormWalker::turnedByWheelWithoutFocus(window);
        QVERIFY2(turned.isEmpty(), qPrintable(turned.join(QLatin1Char('\n'))));
    }

    void dialogs_data()
    {
        QTest::addColumn<int>("dialog");
        QTest::newRow("Ergebnis Schnellrechner") << 0;
        QTest::newRow("Ergebnis Detailrechner") << 1;
        QTest::newRow("Gewerkeschlüssel") << 2;
        QTest::newRow("Plausibilitätsprüfung") << 3;
        QTest::newRow("Einstellungen") << 4;
        QTest::newRow("Info") << 5;
    }

    void dialogs()
    {
        QFETCH(int, dialog);
        QStringList cuts;
        QStringList turned;
        // Installed before the switch below opens a dialog, because the checks run inside this
        // callback while the dialog exists. Its result, IDCANCEL, answers the dialog as cancelled.
        m_run->dialogs.answerDialog([&cuts, &turned](QDialog *shown) {
            cuts << tests::FormWalker::cutTextsAtDefaultAndMinimumSize(shown);
            shown->show();
            if (QTest::qWaitForWindowExposed(shown))
                turned << tests::FormWalker::turnedByWheelWithoutFocus(shown);
            shown->hide();
            return int(IDCANCEL);
        });
        CBaukostenView *view = m_run->View();
        switch (dialog) {
        case 0:
            view->m_Schnell.OnResult();
            break;
        case 1:
        case 2:
        case 3:
            // The three dialogs of the detail calculator share this step. Row 2, for example,
            // selects the page and then calls OnTradeKey.
            view->m_TabCtrl.SelectPage(1);
            if (dialog == 1)
                view->m_Detail.OnResult();
            else if (dialog == 2)
                view->m_Detail.OnTradeKey();
            else
                view->m_Detail.OnPlausibility();
            break;
        default:
            m_run->Command(dialog == 4 ? ID_EINSTELLUNGEN : ID_APP_ABOUT);
            break;
        }
        // Without this count a dialog that never opened would leave both lists empty and the test
        // would pass.
        QCOMPARE(m_run->dialogs.calls().size(), 1);
        QVERIFY(tests::FormWalker::reportCuts(cuts));
        QVERIFY2(turned.isEmpty(), qPrintable(turned.join(QLatin1Char('\n'))));
    }
};

WL_TEST_MAIN(TestBaukostenForms)
#include "tst_baukostenforms.moc"
