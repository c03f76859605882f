// Shows a box without a scripted answer. CTest expects this run to fail, naming the box.
#include "platform/ui/messagebox.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

class TestUnscriptedBox : public QObject
{
    Q_OBJECT

private slots:
    void unscriptedBoxFails()
    {
        tests::ScriptedDialogs dialogs;
        const auto result = platform::ui::MessageBox::warning(nullptr, "Speicher-Fehler", "Nicht gespeichert.");
        QCOMPARE(result, QMessageBox::NoButton);
    }
};

WL_TEST_MAIN(TestUnscriptedBox)
#include "tst_unscripted_box.moc"
