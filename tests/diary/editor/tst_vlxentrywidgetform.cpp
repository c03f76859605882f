/*
 * Checks the entry form that Ui_VLXEntryWidgetClass lays out, without running the editor behind
 * it: tab order, widget classes and places, texts, tool tips, icons, defaults and the keyboard
 * focus chain. Test functions that look at the form build fresh Form objects of their own, so
 * nothing carries over from one test or data row to the next. The larger checks are table driven:
 * a _data slot lists the expected values by object name, and the slot of the same name looks the
 * widget up through Form::child and compares. Renaming a widget in the form therefore means
 * changing its name in several tables here.
 */
#include "diary/editor/vlxcompleterlineedit.h"
#include "diary/editor/vlxdateedit.h"
#include "diary/editor/vlxentrywidget.h"
#include "diary/editor/vlxspellcheckercompletertextedit.h"
#include "diary/editor/vlxtableview.h"
#include "diary/editor/vlxtimeedit.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/support/testmain.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextDocument>

namespace {

// The form built on a bare widget, as the editor builds it on itself.
struct Form {
    // The name is set before setupUi because setupUi gives the widget its own name only when it
    // has none. With the default argument the widget ends up as "VLXEntryWidgetClass", which the
    // page table uses as the parent name of widgets outside the tabs.
    explicit Form(const QString &name = QString())
    {
        widget.setObjectName(name);
        ui.setupUi(&widget);
    }

    // Searches the whole widget tree below the form, not just direct children. A widget with the
    // right name but another class than T counts as missing too. qFatal ends the test program at
    // once, so callers may use the result without a null check.
    template <typename T = QWidget>
    T *child(const QString &name)
    {
        auto *found = widget.findChild<T *>(name);
        if (!found)
            qFatal("no widget %s", qPrintable(name));
        return found;
    }

    // The root owns what setupUi creates, while ui holds only plain pointers into that tree. Those
    // pointers are good for as long as this Form lives.
    QWidget widget;
    Ui_VLXEntryWidgetClass ui;
};

// The order matters: the button with number n stands at index n - 1, and pagesAndTabsScroll looks
// the buttons up by that rule.
const QStringList HelpButtons{"pushButton_help1", "pushButton_help2", "pushButton_help3", "pushButton_help4",
                              "pushButton_help5", "pushButton_help6", "pushButton_help7", "pushButton_help8"};

} // namespace

// QtTest runs the private slots as tests. initTestCase runs once before the others, and a slot
// ending in _data fills the table for the slot it is named after, which then runs once per row.
class TestVLXEntryWidgetForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpDiaryApplication(); }

    void namesOnlyANamelessWidget()
    {
        // No name is passed, so the form has to supply both the object name and the window title.
        Form nameless;
        QCOMPARE(nameless.widget.objectName(), QStringLiteral("VLXEntryWidgetClass"));
        QCOMPARE(nameless.widget.windowTitle(), QStringLiteral("Bautagesbericht"));
        // A name given beforehand has to survive setupUi.
        Form named(QStringLiteral("editor"));
        QCOMPARE(named.widget.objectName(), QStringLiteral("editor"));
    }

    void pagesInTheirOrder()
    {
        Form form;
        // The page numbers do not follow the tab order: tabData5 comes fourth, before tabData4.
        // The last page is spelled with a small d, and object names are compared case-sensitively,
        // so the spelling has to be kept.
        const QStringList pages{"tabData1", "tabData2", "tabData3", "tabData5",
                                "tabData4", "tabData6", "tabData7", "tabdata8"};
        const QStringList titles{"Bautenstand", "Anwesende", "Störungen", "Bauablauf",
                                 "Vermerke", "Baustoffe", "Pläne und Dokumente", "Geräte und Maschinen"};
        QTabWidget *tabs = form.ui.tabWidget;
        // A failing QCOMPARE leaves the function, so with a wrong page count the loop below never
        // asks for a tab that is not there.
        QCOMPARE(tabs->count(), pages.size());
        for (int i = 0; i < pages.size(); ++i) {
            QCOMPARE(tabs->widget(i)->objectName(), pages.at(i));
            QCOMPARE(tabs->tabText(i), titles.at(i));
        }
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(tabs->currentWidget(), form.ui.tabData1);
        // The name checks above go through the tab widget; these compare the ui members
        // themselves, so a member has to point to the page at that place.
        QCOMPARE(tabs->widget(3), form.ui.tabData5);
        QCOMPARE(tabs->widget(7), form.ui.tabdata8);
    }

    void programClassesCounted()
    {
        Form form;
        // These totals agree with the rows of widgetsOnTheirPages_data, for example 1 + 2 + 4 + 2
        // + 2 + 1 + 1 + 1 = 14 table views over the eight pages. A field added to the form needs a
        // new total here and a new row there. Objects of derived classes are counted as well.
        QCOMPARE(form.widget.findChildren<VLXTableView *>().size(), 14);
        QCOMPARE(form.widget.findChildren<VLXSpellCheckerCompleterTextEdit *>().size(), 6);
        QCOMPARE(form.widget.findChildren<VLXCompleterLineEdit *>().size(), 3);
        QCOMPARE(form.widget.findChildren<VLXDateEdit *>().size(), 1);
        QCOMPARE(form.widget.findChildren<VLXTimeEdit *>().size(), 3);
    }

    void widgetsOnTheirPages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("parentName");
        // Adds one row per name and uses the name as the row's tag too, so a failure report shows
        // which widget is wrong.
        const auto add = [](const char *page, const char *className, std::initializer_list<const char *> names) {
            for (const char *name : names)
                QTest::newRow(name) << name << className << page;
        };
        // Widgets outside the tabs name the form itself as their parent, under the name setupUi
        // gives a nameless widget.
        add("VLXEntryWidgetClass", "QLabel", {"labelEntryInfo"});
        add("VLXEntryWidgetClass", "QPushButton", {"pushButtonSave", "pushButtonRevert", "pushButtonFinish"});
        add("VLXEntryWidgetClass", "QTabWidget", {"tabWidget"});
        add("tabData1", "VLXDateEdit", {"entrydataInspectionDate"});
        add("tabData1", "VLXTimeEdit", {"entrydataInspectionTimeFrom", "entrydataInspectionTimeTo", "entrydataEnvTime"});
        add("tabData1", "VLXCompleterLineEdit", {"entrydataEnvWeather1", "entrydataEnvWeather2", "entrydataEnvWeather3"});
        add("tabData1", "QLineEdit", {"entrydataEnvTemperature", "entrydataEnvHumidity"});
        add("tabData1", "VLXTableView", {"entrydataAcceptance"});
        add("tabData1", "VLXSpellCheckerCompleterTextEdit", {"entrydataProgress", "entrydataSpecialIncident"});
        add("tabData1", "QPushButton", {"pushButton_help1", "pushButtonPhotos1"});
        add("tabData2", "VLXTableView", {"entrydataAttendees", "entrydataWorkforce"});
        add("tabData2", "QLabel", {"labelWorkforceCount"});
        add("tabData2", "QPushButton", {"pushButton_help2"});
        add("tabData3", "VLXTableView", {"entrydataDfcy", "entrydataObstruction", "entrydataDelay", "entrydataConcern"});
        add("tabData3", "VLXSpellCheckerCompleterTextEdit", {"entrydataDeficiencies"});
        add("tabData3", "QPushButton", {"pushButton_help3", "pushButtonPhotos2", "pushButtonPhotos3"});
        add("tabData5", "VLXTableView", {"entrydataConstructionMeasures", "entrydataDirective"});
        add("tabData5", "VLXSpellCheckerCompleterTextEdit", {"entrydataIntervention"});
        add("tabData5", "QPushButton", {"pushButton_help5"});
        add("tabData4", "VLXTableView", {"entrydataAuxiliaryService", "entrydataTelephoneNotice"});
        add("tabData4", "VLXSpellCheckerCompleterTextEdit", {"entrydataTests", "entrydataNotice"});
        add("tabData4", "QCheckBox", {"entrydataPrintTelephoneNotice", "entrydataPrintNotice"});
        add("tabData4", "QPushButton", {"pushButton_help4"});
        add("tabData6", "VLXTableView", {"entrydataConstructionMaterial"});
        add("tabData6", "QCheckBox", {"entrydataConstructionMaterialSample"});
        add("tabData6", "QLabel", {"label_26"});
        add("tabData6", "QPushButton", {"pushButton_help6"});
        add("tabData7", "VLXTableView", {"entrydataScheduledDelivery"});
        add("tabData7", "QPushButton", {"pushButton_help7"});
        add("tabdata8", "VLXTableView", {"entrydataEquipment"});
        add("tabdata8", "QPushButton", {"pushButton_help8"});
    }

    void widgetsOnTheirPages()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QString, parentName);
        Form form;
        QWidget *widget = form.child(name);
        // className() gives the exact class of the object, so a plain QLineEdit where a
        // VLXCompleterLineEdit is expected fails here, and so would a derived class.
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
        // A page's widgets lie in the page's scroll area.
        QWidget *page = widget->parentWidget();
        // Climbs from the widget until it meets a tab page or the form. indexOf gives -1 for
        // whatever is not a page, so the scroll area and its inner widgets are passed over:
        // pushButton_help1 leads to tabData1. The climb cannot run past the top, since child()
        // finds only descendants of the form.
        while (page != &form.widget && form.ui.tabWidget->indexOf(page) < 0)
            page = page->parentWidget();
        // The climb would also reach the form from a widget nested in some other container, so for
        // widgets outside the tabs the direct parent is checked as well.
        if (page == &form.widget)
            QCOMPARE(widget->parentWidget(), &form.widget);
        QCOMPARE(page->objectName(), parentName);
    }

    // A page larger than the room the window gives it scrolls, and so do the tabs; the scroll areas take no
    // keyboard focus of their own.
    void pagesAndTabsScroll()
    {
        Form form;
        QTabWidget *tabs = form.ui.tabWidget;
        QVERIFY(tabs->usesScrollButtons());
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget *page = tabs->widget(i);
            // Only direct children are searched, so a scroll area deeper inside the page would not
            // count as the page's own.
            const QList<QScrollArea *> areas = page->findChildren<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly);
            QCOMPARE(areas.size(), 1);
            QScrollArea *area = areas.first();
            // With widgetResizable the content grows with the page and scrolls only once the page
            // is smaller than the content's minimum size.
            QVERIFY(area->widgetResizable());
            QCOMPARE(area->focusPolicy(), Qt::NoFocus);
            QCOMPARE(area->frameShape(), QFrame::NoFrame);
            // The help button is found by the digit that ends the page's name, not by the tab
            // index: tabData5 is the fourth tab, yet its 5 gives index 4 and so pushButton_help5.
            // The button has to lie in the scrolled content. The rule works for single-digit page
            // numbers only.
            QVERIFY2(area->widget()->findChild<QPushButton *>(HelpButtons.at(page->objectName().right(1).toInt() - 1)),
                     qPrintable(page->objectName()));
            // QMargins() is zero on all four sides, so the scroll area reaches the edges of the
            // page.
            QCOMPARE(page->layout()->contentsMargins(), QMargins());
        }
    }

    void captionsAndTips_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("toolTip");
        // Three helpers cover the usual rows: caption expects bold text without a tip, label
        // expects text in normal weight without a tip, and field expects a tip but no text. The
        // texts go through fromUtf8 because of the umlauts and the degree sign.
        const auto caption = [](const char *name, const char *text) {
            QTest::newRow(name) << name << QString::fromUtf8(text) << true << QString();
        };
        const auto label = [](const char *name, const char *text) {
            QTest::newRow(name) << name << QString::fromUtf8(text) << false << QString();
        };
        const auto field = [](const char *name, const char *toolTip) {
            QTest::newRow(name) << name << QString() << false << QString::fromUtf8(toolTip);
        };
        caption("label_30", "Tagesdaten:");
        label("label", "Datum:");
        label("label_2", "Uhrzeit von");
        label("label_4", "bis");
        label("label_3", "Uhr");
        label("label_6", "Wetter:");
        label("label_7", "Temperatur:");
        label("label_10", "°C");
        label("label_31", "Niederschlag:");
        label("label_8", "Luftfeuchtigkeit:");
        label("label_11", "%");
        label("label_32", "Wind:");
        label("label_9", "Messzeitpunkt:");
        label("label_12", "Uhr");
        field("entrydataInspectionDate", "Datum der Baubegehung");
        field("entrydataInspectionTimeFrom", "Beginn der Baubegehung");
        field("entrydataInspectionTimeTo", "Ende der Baubegehung");
        field("entrydataEnvWeather1", "Bewölkung");
        field("entrydataEnvTemperature", "Temperatur");
        field("entrydataEnvWeather2", "Niederschlag");
        field("entrydataEnvHumidity", "Luftfeuchtigkeit");
        field("entrydataEnvWeather3", "Wind");
        field("entrydataEnvTime", "Uhrzeit der Messung");
        caption("label_19", "Abnahmen:");
        field("entrydataAcceptance", "Von Abnahme betroffene Firmen");
        caption("label_15", "Leistungsstand:");
        field("entrydataProgress", "Leistungsstand hier eingeben");
        caption("label_33", "Besondere Vorkommnisse:");
        field("entrydataSpecialIncident", "Sonstige Vorkommnisse hier eingeben");
        caption("label_14", "Anwesende Personen:");
        field("entrydataAttendees", "Anwesende \"Am Bau Beteiligte\"");
        caption("label_13", "Baustellenbesetzung:");
        // This label starts out empty in the form. It has a text property, so the empty text is
        // really compared.
        label("labelWorkforceCount", "");
        field("entrydataWorkforce", "Am Bau präsente Firmen");
        caption("label_16", "Mängel:");
        field("entrydataDfcy", "firmenbezogene Mängel bei der Ausführung");
        caption("label_29", "Mängel allgemein:");
        field("entrydataDeficiencies", "allgemeine Mängel bei der Ausführung");
        caption("label_25", "Behinderungen:");
        field("entrydataObstruction", "Von Behinderung betroffene Firmen");
        caption("label_18", "Verzüge:");
        field("entrydataDelay", "Im Verzug befindliche Firmen");
        caption("label_17", "Bedenkenanmeldungen:");
        field("entrydataConcern", "Von Firmen angemeldete Bedenken");
        caption("label_22", "Wichtige Baumaßnahmen:");
        field("entrydataConstructionMeasures", "Baumaßnahmen eingeben");
        caption("label_23", "Weisungen:");
        field("entrydataDirective", "Weisung / Unterlassungs-Aufforderung");
        caption("label_24", "Eingriffe in Tragwerke:");
        field("entrydataIntervention", "Tragwerkseingriffe hier eingeben");
        caption("label_21", "Zusatzaufträge:");
        field("entrydataAuxiliaryService", "Vergütungsvereinbarung");
        caption("label_34", "Telefonnotizen:");
        // label() serves check boxes and push buttons too, since the test reads the caption
        // through the text property they share with QLabel.
        label("entrydataPrintTelephoneNotice", "Drucken (ja/nein)");
        field("entrydataTelephoneNotice", "Telefongespräche hier dokumentieren");
        caption("label_20", "Prüfungen / Messungen:");
        field("entrydataTests", "Prüfungen und Messungen hier eingeben");
        caption("label_35", "Sonstige Notizen:");
        label("entrydataPrintNotice", "Drucken (ja/nein)");
        field("entrydataNotice", "Sonstige Notizen hier eingeben");
        caption("label_36", "Baustoffe:");
        field("entrydataConstructionMaterial", "Baustoffe hier eingeben");
        // Written out by hand because this check box has both a caption and a tool tip, which none
        // of the helpers covers.
        QTest::newRow("entrydataConstructionMaterialSample")
            << "entrydataConstructionMaterialSample" << QStringLiteral("Probekörper hergestellt.") << false
            << QStringLiteral("Anklicken wenn Probekörper erstellt");
        // The property returns the text as it was set, so the markup and the double spaces have to
        // match exactly. noteBreaksIntoTwoLines checks how the <br> is rendered.
        label("label_26", "Bezeichnung, Datum,  Bauteil, Bauabschnitt,  Anforderungen und Datum der Ergebnisse: <br>"
                          "siehe Kopie anliegender Baustellennotiz (Original auf der Baustelle).");
        caption("label_27", "Übergabe von Plänen und Dokumenten:");
        field("entrydataScheduledDelivery", "Planlieferungen hier eingeben");
        caption("label_28", "Geräte und Maschinen:");
        field("entrydataEquipment", "Geräte und Maschinen hier eingeben");
        label("pushButtonSave", "Änderung speichern");
        label("pushButtonRevert", "Verwerfen");
        label("pushButtonFinish", "Bericht abschließen");
    }

    void captionsAndTips()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, bold);
        QFETCH(QString, toolTip);
        Form form;
        QWidget *widget = form.child(name);
        // Reading the property by name treats labels, check boxes and buttons alike. A widget
        // without such a property gives an invalid variant, and its row must then expect no text.
        const QVariant shown = widget->property("text");
        if (shown.type() == QVariant::String)
            QCOMPARE(shown.toString(), text);
        else
            QVERIFY(text.isEmpty());
        QCOMPARE(widget->font().bold(), bold);
        // bold() only tells that the font is heavier than medium, so the exact weight is compared
        // as well. The other widgets must keep the weight of the default font.
        QCOMPARE(widget->font().weight(), bold ? 75 : QFont().weight());
        QCOMPARE(widget->toolTip(), toolTip);
    }

    void noteBreaksIntoTwoLines()
    {
        Form form;
        QLabel *note = form.ui.label_26;
        // With AutoText the label decides by the content whether to render markup. If
        // mightBeRichText said no, the user would see the <br> as plain characters.
        QCOMPARE(note->textFormat(), Qt::AutoText);
        QVERIFY(Qt::mightBeRichText(note->text()));
        QTextDocument document;
        document.setHtml(note->text());
        // The document turns the <br> into a newline in its plain text, so exactly one newline
        // means two lines.
        QCOMPARE(document.toPlainText().count(QLatin1Char('\n')), 1);
    }

    void buttons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("flat");
        QTest::addColumn<Qt::CursorShape>("cursor");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QString>("icon");
        for (const QString &help : HelpButtons) {
            // The third help button is the exception: for it raised is true, so the row expects a
            // button that is not flat and has the arrow cursor. The other seven are flat and show
            // the pointing hand.
            const bool raised = help == QLatin1String("pushButton_help3");
            QTest::newRow(qPrintable(help)) << help << !raised << (raised ? Qt::ArrowCursor : Qt::PointingHandCursor)
                                            << QString() << "icon-hilfe-hilfe.png";
        }
        const QString photoTip = QStringLiteral("Anklicken um Fotos zu bearbeiten");
        // The photo buttons differ from one another: the first has the hand cursor and the tip,
        // the second only the tip, the third neither. They need rows of their own for that reason.
        QTest::newRow("photos 1") << "pushButtonPhotos1" << false << Qt::PointingHandCursor << photoTip
                                  << "icon-ansicht-fotoalbum.png";
        QTest::newRow("photos 2") << "pushButtonPhotos2" << false << Qt::ArrowCursor << photoTip
                                  << "icon-ansicht-fotoalbum.png";
        QTest::newRow("photos 3") << "pushButtonPhotos3" << false << Qt::ArrowCursor << QString()
                                  << "icon-ansicht-fotoalbum.png";
        QTest::newRow("save") << "pushButtonSave" << false << Qt::ArrowCursor << QString() << "icon-datei-speichern.png";
        QTest::newRow("revert") << "pushButtonRevert" << false << Qt::ArrowCursor << QString()
                                << "icon-datei-beenden.png";
        QTest::newRow("finish") << "pushButtonFinish" << false << Qt::PointingHandCursor << QString()
                                << "icon-allgemein-ok.png";
    }

    void buttons()
    {
        QFETCH(QString, name);
        QFETCH(bool, flat);
        QFETCH(Qt::CursorShape, cursor);
        QFETCH(QString, toolTip);
        QFETCH(QString, icon);
        Form form;
        auto *button = form.child<QPushButton>(name);
        QCOMPARE(button->isFlat(), flat);
        // A widget without a cursor of its own reports the one it inherits, which is the arrow
        // unless a parent sets another. Rows with ArrowCursor therefore also pass when the form
        // sets no cursor.
        QCOMPARE(button->cursor().shape(), cursor);
        QCOMPARE(button->toolTip(), toolTip);
        if (name.startsWith(QLatin1String("pushButtonPhotos")))
            QCOMPARE(button->text(), QStringLiteral("Fotos"));
        if (HelpButtons.contains(name))
            QVERIFY(button->text().isEmpty());
        // The button has to carry an icon that yields a picture, and the file named in the row has
        // to load from the resources under its path.
        QVERIFY(!button->icon().pixmap(16, 16).isNull());
        QVERIFY(!QPixmap(QStringLiteral(":/VLXMainWindow/Resources/") + icon).isNull());
    }

    void tableAndTextSettings()
    {
        Form form;
        QCOMPARE(form.ui.entrydataAcceptance->verticalHeader()->minimumSectionSize(), 17);
        // The comparison is exact. SelectedClicked is not among the triggers, while CurrentChanged
        // opens the editor as soon as the current cell changes.
        QCOMPARE(form.ui.entrydataAttendees->editTriggers(),
                 QAbstractItemView::AnyKeyPressed | QAbstractItemView::CurrentChanged
                     | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
        QVERIFY(!form.ui.entrydataProgress->acceptRichText());
        QVERIFY(!form.ui.entrydataIntervention->acceptRichText());
        // For these four fields the form must leave the setting alone, so they are compared with a
        // fresh edit instead of a fixed value. A new default in the class would not break this
        // test.
        const VLXSpellCheckerCompleterTextEdit defaults;
        for (auto *edit : {form.ui.entrydataSpecialIncident, form.ui.entrydataDeficiencies, form.ui.entrydataTests,
                           form.ui.entrydataNotice})
            QCOMPARE(edit->acceptRichText(), defaults.acceptRichText());
        for (auto *edit : form.widget.findChildren<VLXSpellCheckerCompleterTextEdit *>())
            QVERIFY2(edit->toPlainText().isEmpty(), qPrintable(edit->objectName()));
    }

    // Lists, ranges and enabling are the editor's; the form sets none of them.
    void fieldsAreUnrestricted()
    {
        Form form;
        // The search is recursive and also finds line edits that other widgets create inside
        // themselves, hence the filter on the name.
        for (QLineEdit *edit : form.widget.findChildren<QLineEdit *>()) {
            if (!edit->objectName().startsWith(QLatin1String("entrydata")))
                continue;   // the calendar's own year field
            // A fresh QLineEdit supplies the default length, so no number has to be kept here.
            QCOMPARE(edit->maxLength(), QLineEdit().maxLength());
            QVERIFY(!edit->isReadOnly());
            QVERIFY(edit->inputMask().isEmpty());
            QVERIFY(edit->isEnabled());
        }
        // Nothing but setupUi has run on this form, so a completer or model found here could only
        // come from the form or from a constructor.
        for (VLXCompleterLineEdit *edit : form.widget.findChildren<VLXCompleterLineEdit *>())
            QVERIFY(!edit->completer());
        for (VLXSpellCheckerCompleterTextEdit *edit : form.widget.findChildren<VLXSpellCheckerCompleterTextEdit *>()) {
            QVERIFY(!edit->isReadOnly());
            QVERIFY(!edit->completer());
        }
        for (VLXTableView *view : form.widget.findChildren<VLXTableView *>())
            QVERIFY(!view->model());
    }

    void focusOrder()
    {
        // This is the expected Tab order. It follows the tabs, so pushButton_help5 comes before
        // pushButton_help4, but within a page it can differ from the numbering: humidity comes
        // after all three weather fields.
        const QStringList chain{
            "tabWidget", "pushButton_help1", "entrydataEnvWeather1", "entrydataEnvWeather2", "entrydataEnvWeather3",
            "entrydataEnvTemperature", "entrydataEnvHumidity", "entrydataEnvTime", "entrydataAcceptance",
            "entrydataProgress", "pushButtonPhotos1", "entrydataSpecialIncident", "pushButton_help2",
            "entrydataAttendees", "entrydataWorkforce", "pushButton_help3", "pushButtonPhotos2", "entrydataDfcy",
            "entrydataDeficiencies", "pushButtonPhotos3", "entrydataObstruction", "entrydataDelay",
            "pushButton_help5", "entrydataConstructionMeasures", "entrydataDirective", "entrydataIntervention",
            "pushButton_help4", "entrydataAuxiliaryService", "entrydataTelephoneNotice",
            "entrydataPrintTelephoneNotice", "entrydataTests", "entrydataPrintNotice", "entrydataNotice",
            "pushButton_help6", "entrydataConstructionMaterial", "entrydataConstructionMaterialSample",
            "pushButton_help7", "entrydataScheduledDelivery", "pushButtonSave", "pushButtonFinish",
            "pushButtonRevert"};
        QCOMPARE(chain.size(), 41);
        Form form;
        QStringList walked;
        // The focus chain is a ring through the widgets of the window. The do loop records the
        // starting widget first and stops on coming back to it; a loop testing its condition first
        // would end before the first step.
        QWidget *start = form.ui.tabWidget;
        QWidget *next = start;
        do {
            // Widgets missing from the list, such as labels, the date field or pushButton_help8,
            // are passed over, so their place in the chain is left open.
            if (chain.contains(next->objectName()))
                walked << next->objectName();
            next = next->nextInFocusChain();
        } while (next != start);
        QCOMPARE(walked, chain);
    }
};

// The moc output is included after this line because a class with Q_OBJECT is defined in this
// source file and not in a header.
WL_TEST_MAIN(TestVLXEntryWidgetForm)
#include "tst_vlxentrywidgetform.moc"
