/*
 * Shows one tip from a fixed list and steps through the list in a cycle. The constructor restores
 * the last index from the settings, nextTipHtml() moves it on by one and wraps at the end, and the
 * new index is stored at once, so that the next dialog continues from there. The member current is
 * the shared state: the index of the tip on display, or -1 before the first one. The constructor
 * works on the settings passed in, while later steps and the check box use a default QSettings, so
 * both have to address the same store for the cycle and the option to hold together.
 */
#include "diary/app/vlxtipswidget.h"

#include <QSettings>

namespace {

// A missing entry counts as off. The class only shows and stores this choice; it does not act on
// it when it is constructed.
const char ShowTipsOnStartKey[] = "tips/showTipsOnStart";
// Holds the zero-based position in tipText(), one less than the number printed in the tip: index 0
// is "Nr. 1".
const char LastShownTipKey[] = "tips/lastShownTip";

} // namespace

// The order of the steps matters: the tips have to be loaded before the stored index can be
// checked against their number, and the index has to be valid before nextTipHtml() moves on from
// it.
VLXTipsWidget::VLXTipsWidget(QSettings &settings, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
{
    // Also connects the on_<object>_<signal> slots by name, so from here on a change of the check
    // box reaches on_checkBoxShowTips_stateChanged().
    ui.setupUi(this);
    // This can already trigger that slot. It compares the box with the stored value before it
    // writes, so restoring an unchanged choice stores nothing.
    ui.checkBoxShowTips->setChecked(settings.value(QLatin1String(ShowTipsOnStartKey), false).toBool());
    // Fetched once and kept for the life of the dialog, so the texts stay in the language that was
    // active at construction.
    tips = tipText();
    // A stored index outside the list starts again at the first tip.
    current = settings.value(QLatin1String(LastShownTipKey), -1).toInt();
    // With 21 tips the values -1 to 20 pass; 21 or -2 become -1 and lead to the first tip. The
    // last index, 20, is valid here and wraps only in nextTipHtml(). A stored text that is not a
    // number turns into 0 through toInt(), so it passes and the second tip follows.
    if (current < -1 || current >= tips.size())
        current = -1;
    // Moves current on as a side effect, so it has to run before the index is stored. The other
    // way round, the old index would be saved and the next dialog would show the same tip again.
    ui.textBrowser->setHtml(nextTipHtml());
    // Stored as soon as the tip is shown, not on closing, so the cycle advances however the dialog
    // ends.
    settings.setValue(QLatin1String(LastShownTipKey), current);
}

// Builds a new list at each call and needs no dialog. The stored index refers to a position in
// this list, so a tip inserted in the middle shifts the meaning of indexes already stored, while
// one appended at the end does not.
QStringList VLXTipsWidget::tipText()
{
    // Each entry is an HTML fragment that nextTipHtml() puts inside a paragraph, so it should keep
    // to inline markup and write a literal "<" or "&" as an entity. The printed number is part of
    // the text and has to be kept in step with the position by hand. The whole text is also the
    // key for its translation, so even a small change needs the translation files updated.
    return {
        tr("<span style=\" font-weight:600;\">Nr. 1:</span><br />Hinweis: Um Hinweise zu dem jeweiligen Eingabefeld "
           "zu erhalten, können Sie den Mauszeiger über das entsprechende Element bewegen, es erscheint dann eine "
           "kurze Beschreibung."),
        tr("<span style=\" font-weight:600;\">Nr. 2:</span><br />Kritik kratzt am Selbstwertgefühl. Wer auf der "
           "Baustelle kritisiert wird, fühlt sich schnell persönlich angegriffen und reagiert mit Widerstand, "
           "Ausreden oder Gegenvorwürfen. Das ist menschlich und kein böser Wille. Rechnen Sie als Bauleiter von "
           "vornherein damit, nehmen Sie die erste Abwehr nicht persönlich und geben Sie Ihrem Gegenüber Zeit, "
           "sich zu fangen, bevor Sie auf die Sache zurückkommen."),
        tr("<span style=\" font-weight:600;\">Nr. 3:</span><br />Ernsthafte Kritik gehört unter vier Augen, "
           "nicht vor die Kolonne. Schauen Sie Ihrem Gegenüber in die Augen und verzichten Sie auf Andeutungen "
           "und Unterstellungen. Stellen Sie sachlich den Ist-Zustand dem geforderten Soll-Zustand gegenüber, "
           "vereinbaren Sie gemeinsam die Maßnahmen und den Termin zur Behebung und halten Sie das Ergebnis des "
           "Gesprächs im Bautagesbericht fest."),
        tr("<span style=\" font-weight:600;\">Nr. 4:</span><br />Beginnen Sie notwendige Kritik mit ehrlicher "
           "Anerkennung dessen, was gut gelaufen ist. Räumen Sie ein, dass Wetter, Lieferverzug oder enge "
           "Termine die Arbeit erschwert haben. Bringen Sie anschließend den Mangel klar zur Sprache und sagen "
           "Sie ausdrücklich, dass Sie der Firma die Beseitigung zutrauen. Wer sich geschätzt fühlt, nimmt die "
           "Kritik leichter an und bessert bereitwilliger nach."),
        tr("<span style=\" font-weight:600;\">Nr. 5:</span><br />Lassen Sie Ihr Gegenüber stets das Gesicht "
           "wahren, ganz besonders in Anwesenheit von Kollegen, Mitarbeitern oder dem Bauherrn. Wer vor anderen "
           "bloßgestellt wird, verteidigt sich aus Prinzip und wird Ihnen das lange nachtragen. Geben Sie ihm "
           "die Möglichkeit, einen Fehler selbst zu korrigieren, ohne dabei als Verlierer dazustehen. Das spart "
           "Ihnen auf Dauer viel Ärger und Zeit."),
        tr("<span style=\" font-weight:600;\">Nr. 6:</span><br />Oft ist es wirkungsvoller, den Verantwortlichen "
           "mit einer Frage zum Problem hinzuführen, als ihm die Lösung vorzuschreiben. Fragen Sie etwa, wie die "
           "Abdichtung an dieser Stelle an den Anschluss herangeführt werden soll. Findet er die notwendige "
           "Korrektur selbst, so trägt er sie mit Überzeugung mit und führt sie sorgfältiger aus als eine bloße "
           "Anweisung, die ihm von außen auferlegt wurde."),
        tr("<span style=\" font-weight:600;\">Nr. 7:</span><br />Anordnungen, die für die ausführende Firma "
           "Mehrarbeit bedeuten, setzen Sie nur mit Autorität durch. Diese beruht auf Ihrer Persönlichkeit, "
           "Ihrem Fachwissen und Ihrer Erfahrung. Sie muss aber auch durch wirtschaftliche Mittel gestützt sein, "
           "etwa durch Einbehalte, Abzüge bei der Abrechnung oder die Aussicht auf Folgeaufträge. Ohne solchen "
           "Rückhalt bleiben Anordnungen auf der Baustelle oft folgenlos."),
        tr("<span style=\" font-weight:600;\">Nr. 8:</span><br />Private Gespräche und Späße mit den Handwerkern "
           "sind angenehm, schwächen aber Ihre Autorität, wenn es darauf ankommt. Bleiben Sie freundlich, jedoch "
           "zurückhaltend. Vermeiden Sie das Du mit den Beteiligten, deren Leistung Sie abnehmen müssen, und "
           "lehnen Sie größere Einladungen höflich ab. Wer sich verpflichtet fühlt, tut sich später schwer, "
           "Mängel deutlich anzusprechen und Abzüge durchzusetzen."),
        tr("<span style=\" font-weight:600;\">Nr. 9:</span><br />Passen Sie Sprache und Inhalt dem Verständnis "
           "der Leute auf der Baustelle an. Fachbegriffe aus Normen und Verträgen sind für den Polier oder den "
           "Vorarbeiter oft weniger hilfreich als ein klares Beispiel oder eine kleine Skizze. Prüfen Sie durch "
           "eine Rückfrage, ob Ihre Anweisung verstanden wurde. Missverständnisse kosten auf der Baustelle weit "
           "mehr Zeit als eine sorgfältige Erklärung am Anfang."),
        tr("<span style=\" font-weight:600;\">Nr. 10:</span><br />Sprechen Sie langsam, in kurzen Sätzen und mit "
           "Blickkontakt, vor allem wenn Ihr Gegenüber die Sprache nicht vollständig beherrscht. Wiederholen Sie "
           "das Wichtige ruhig und ohne Ungeduld. Übergeben Sie Ihre Forderungen zusätzlich schriftlich in "
           "Stichworten, damit sie im Betrieb weitergegeben werden können und später niemand behaupten kann, "
           "davon nichts gewusst zu haben."),
        tr("<span style=\" font-weight:600;\">Nr. 11:</span><br />Vermeiden Sie in Besprechungen abwertende "
           "Redewendungen wie „Das weiß doch jeder“ oder „Das hätten Sie sich denken können“. Solche Sätze "
           "stellen den anderen als unfähig dar und vergiften das Gesprächsklima, ohne in der Sache "
           "weiterzuhelfen. Bleiben Sie bei der Beschreibung des Problems und der gewünschten Lösung. Das Ziel "
           "ist eine mangelfreie Leistung und nicht die Frage, wer im Recht ist."),
        tr("<span style=\" font-weight:600;\">Nr. 12:</span><br />Wiederholen Sie Ihre Forderung ruhig und "
           "bestimmt, ohne sie jedes Mal aufs Neue zu begründen. Jede Begründung bietet eine neue Angriffsfläche "
           "für Diskussionen. Lassen Sie sich auch nicht auf Nebenschauplätze wie frühere Baustellen, andere "
           "Gewerke oder den Terminplan ablenken. Kehren Sie freundlich, aber beharrlich immer wieder zu Ihrem "
           "eigentlichen Anliegen zurück, bis es geklärt ist."),
        tr("<span style=\" font-weight:600;\">Nr. 13:</span><br />Misstrauen Sie dem Spruch, dass der Klügere "
           "nachgibt. Auf der Baustelle führt das meist dazu, dass am Ende der Unbeholfenere bestimmt und die "
           "Qualität leidet. Geben Sie nach, wenn Sie sachlich überzeugt worden sind, nicht aber nur, um Ruhe zu "
           "haben. Ein einmal hingenommener Mangel lässt sich später kaum noch beanstanden und wird Ihnen bei "
           "der Abnahme vorgehalten."),
        tr("<span style=\" font-weight:600;\">Nr. 14:</span><br />Bestehen Sie darauf, dass jede Firma einen "
           "Ansprechpartner auf der Baustelle benennt, der die Arbeitssprache der Baustelle beherrscht. "
           "Anweisungen, die über mehrere Ecken übersetzt werden, kommen verfälscht oder gar nicht an. Halten "
           "Sie Name und Telefonnummer dieses Ansprechpartners in den Projektdaten fest, damit Sie ihn bei "
           "Fragen und Mängeln jederzeit schnell erreichen können."),
        tr("<span style=\" font-weight:600;\">Nr. 15:</span><br />Loben Sie gute Arbeit, aber konkret und "
           "glaubwürdig: nicht allgemein „Gut gemacht“, sondern etwa die sauber ausgeführten Anschlüsse im "
           "zweiten Obergeschoss. Ein ehrliches Lob motiviert mehr als jede Anweisung. Nehmen Sie ein "
           "ausgesprochenes Lob später nicht mit einem „aber“ wieder zurück, sonst wird man Ihrer Anerkennung "
           "künftig keinen Glauben mehr schenken und sie nicht ernst nehmen."),
        tr("<span style=\" font-weight:600;\">Nr. 16:</span><br />Die technischen Regeln werden von "
           "Normenausschüssen festgelegt, in denen Fachleute aus Herstellern, Verbänden und Behörden über lange "
           "Zeit beraten. Über den Sinn einer Norm auf der Baustelle zu streiten, kommt daher zu spät. Weisen "
           "Sie auf die geltende Regel hin und verlangen Sie deren Einhaltung. Wer eine Abweichung wünscht, soll "
           "sie schriftlich beantragen und die Gleichwertigkeit nachweisen."),
        tr("<span style=\" font-weight:600;\">Nr. 17:</span><br />Vorsicht vor dem schleichenden Abbau der "
           "Regeln, Scheibe für Scheibe: Heute fehlt ein Abstandhalter, morgen eine Lage der Dämmung, übermorgen "
           "die Prüfung der Fugen. Jede einzelne Abweichung wirkt harmlos, zusammen entsteht ein erheblicher "
           "Mangel. Beanstanden Sie deshalb jede Abweichung sofort und nicht erst, wenn sie zur Gewohnheit "
           "geworden ist und als stillschweigend gebilligt gilt."),
        tr("<span style=\" font-weight:600;\">Nr. 18:</span><br />Ordnen Sie notwendige Korrekturen ohne "
           "Kommentar und ohne Entschuldigung an. Sätze wie „Es tut mir leid, aber…“ oder lange Rechtfertigungen "
           "schwächen Ihre Position und laden zu Diskussionen ein. Beschreiben Sie knapp den Mangel, die "
           "geforderte Ausführung und den Termin. Dokumentieren Sie die Anordnung im Bautagesbericht, möglichst "
           "mit einem Foto, damit der Sachverhalt später eindeutig belegt ist."),
        tr("<span style=\" font-weight:600;\">Nr. 19:</span><br />Höflichkeit und Respekt zahlen sich aus: "
           "Grüßen Sie die Leute auf der Baustelle, entschuldigen Sie sich, wenn Sie einen Termin versäumt "
           "haben, und bitten Sie höflich, statt zu befehlen. Sprechen Sie die Menschen mit ihrem Namen an. "
           "Kritisieren Sie niemals einen Vorarbeiter oder Polier vor seinen Untergebenen, denn damit "
           "untergraben Sie seine Stellung und erschweren ihm seine Arbeit."),
        tr("<span style=\" font-weight:600;\">Nr. 20:</span><br />Sympathie entsteht durch Gemeinsamkeiten. "
           "Suchen Sie nach gemeinsamen Interessen und Zielen, etwa dem termingerechten und mangelfreien "
           "Abschluss des Bauvorhabens. Sprechen Sie bewusst von „wir“, wenn es um den Fortgang der Arbeiten "
           "geht: „Wir müssen die Decke bis Freitag betonieren.“ Das Wort verbindet, stärkt das Gefühl, an einem "
           "Strang zu ziehen, und erleichtert die Zusammenarbeit."),
        tr("<span style=\" font-weight:600;\">Nr. 21:</span><br />Bei besonders hartnäckigen Gesprächspartnern "
           "kann es helfen, zunächst das Maximum zu fordern: Abriss und vollständige Neuherstellung der "
           "mangelhaften Leistung. Macht die Firma daraufhin selbst den Vorschlag einer anderen, gleichwertigen "
           "Nachbesserung, so akzeptieren Sie diesen ausdrücklich als Ausnahme. Halten Sie die Vereinbarung "
           "schriftlich fest, damit daraus kein Anspruch für künftige Fälle entsteht."),
    };
}

// Every call advances the cycle, so it must not be used just to read the current tip again. It
// neither stores the index nor touches the display; both are left to the callers.
QString VLXTipsWidget::nextTipHtml()
{
    // Without this, an empty list would pass the wrap test below as 0 == 0, current would become 0
    // and at(0) would read past the end. Here current stays at -1.
    if (tips.isEmpty())
        return QString();
    // Wraps from the last tip to the first: with 21 tips and current at 20, 21 == 21 sets it to -1
    // and the increment makes it 0. From 4 it simply goes to 5.
    if (current + 1 == tips.size())
        current = -1;
    // From here current lies between 0 and tips.size() - 1, which the access below relies on.
    ++current;
    // The template goes through tr() too, so a translation has to keep the %1 or the tip would not
    // appear. The tip is inserted by a single arg() call, so a percent sign within it is not taken
    // for a further placeholder.
    return tr("<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\np, li { white-space: "
              "pre-wrap; }\n</style></head><body style=\" font-family:'MS Shell Dlg 2'; font-size:8.25pt; "
              "font-weight:400; font-style:normal;\">\n<p style=\" margin-top:0px; margin-bottom:0px; "
              "margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-size:8pt;\">%1</body></html>")
        .arg(tips.at(current));
}

// Does the same as the end of the constructor, but with a QSettings of its own, because the
// reference passed to the constructor is not kept.
void VLXTipsWidget::showNextTip()
{
    // Has to come before the storing, since it sets the index that is stored. Without tips the
    // browser is emptied and -1 is stored.
    ui.textBrowser->setHtml(nextTipHtml());
    // The temporary object hands its change on for writing when it is destroyed at the end of the
    // statement, so no settings object has to live as long as the dialog.
    QSettings().setValue(QLatin1String(LastShownTipKey), current);
}

// The state passed in is ignored; the box itself is asked, which gives the yes or no that is
// stored.
void VLXTipsWidget::on_checkBoxShowTips_stateChanged(int)
{
    QSettings settings;
    // The default has to match the one in the constructor. Otherwise a missing entry would show as
    // off there and count as on here.
    const bool stored = settings.value(QLatin1String(ShowTipsOnStartKey), false).toBool();
    // Within this branch the negated stored value equals the state of the box. With no entry yet,
    // ticking the box finds true against false and stores true; clearing it again stores false.
    if (ui.checkBoxShowTips->isChecked() != stored)
        settings.setValue(QLatin1String(ShowTipsOnStartKey), !stored);
}

void VLXTipsWidget::on_pushButtonNext_clicked()
{
    showNextTip();
}

void VLXTipsWidget::on_pushButtonClose_clicked()
{
    // Nothing is left to save: the index was stored with each tip and the option with each change
    // of the box.
    accept();
}
