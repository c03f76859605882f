#include "diary/editor/cwlcompanycombobox.h"
#include "tests/support/testmain.h"

#include <QAbstractItemView>

namespace {

int openedLogs = 0;
QtMessageHandler previousHandler = nullptr;

void countOpenedLogs(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg && message == QLatin1String("Combo offen"))
        ++openedLogs;
    else
        previousHandler(type, context, message);
}

} // namespace

class TestCWlCompanyComboBox : public QObject
{
    Q_OBJECT

private slots:
    // Every show opens the list at once, without choosing anything.
    void showOpensTheList()
    {
        CWlCompanyComboBox box;
        box.addItem(QStringLiteral("Neu..."), -1);
        box.addItem(QStringLiteral("Alpha"), 11);
        box.addItem(QStringLiteral("Bravo"), 12);
        box.setCurrentIndex(2);
        openedLogs = 0;
        previousHandler = qInstallMessageHandler(countOpenedLogs);
        box.show();
        const bool openOnFirstShow = box.view()->isVisible();
        const int currentAfterFirstShow = box.currentIndex();
        const int logsAfterFirstShow = openedLogs;
        box.hidePopup();
        box.hide();
        box.show();
        const bool openOnSecondShow = box.view()->isVisible();
        qInstallMessageHandler(previousHandler);

        QVERIFY(openOnFirstShow);
        QCOMPARE(currentAfterFirstShow, 2);
        QCOMPARE(logsAfterFirstShow, 1);
        QVERIFY(openOnSecondShow);
        QCOMPARE(openedLogs, 2);
        box.hidePopup();
        QCOMPARE(box.currentIndex(), 2);
    }
};

WL_TEST_MAIN(TestCWlCompanyComboBox)
#include "tst_cwlcompanycombobox.moc"
