/*
 * Holds the numbered texts of the printouts and hands them out by id or as a map from template to
 * text. The first call of instance builds the list of translated defaults and a text model over
 * it; the model takes over the user's stored texts while it is constructed, so the texts in effect
 * are ready once instance returns. After that, lookups, the reset and the map for the scripts all
 * go to that one model, which the editor dialog changes in place. An id is a position in the list
 * of defaults.
 */
#include "diary/printing/cwltexts.h"

#include "diary/printing/vlxprinttextmodel.h"

// Empty until the first call of instance, because the constructor fills it.
QStringList CWlTexts::defaultTexts;

// The object is made on the first call and never deleted. Translators must be installed before
// that call, because the defaults are translated once, in the constructor.
CWlTexts *CWlTexts::instance()
{
    static CWlTexts *texts = new CWlTexts;
    return texts;
}

// The order fixes the ids, so a new text belongs at the end; an insertion would shift every id
// behind it. Equal texts may stand at several ids, as "(siehe Fotos)" does at 10 and 17. Rewording
// a default makes rows stored under the old wording unmatched, and load then drops them.
CWlTexts::CWlTexts()
{
    // Translated in the context "QObject": the scripts look their texts up by these templates.
    defaultTexts = QStringList{
        QObject::tr("Wetter:"),
        QObject::tr("Temperatur: %1°C"),
        QObject::tr("Luftfeuchtigkeit: %1%"),
        QObject::tr(" um %1 Uhr"),
        QObject::tr("Uhr"),
        QObject::tr("Temperatur: %1°C, Luftfeuchtigkeit: %2% um %3 Uhr"),
        QObject::tr("Anwesende:"),
        QObject::tr("Bau-Besetzung:"),
        QObject::tr("%1 Personen"),
        QObject::tr("Leistungsstand:"),
        QObject::tr("(siehe Fotos)"),
        QObject::tr("Verzüge:"),
        QObject::tr("Behinderungen:"),
        QObject::tr("Abnahmen:"),
        QObject::tr("Mängelliste"),
        QObject::tr("Mängel:"),
        QObject::tr("Mängel ohne Firmenzuordnung:"),
        QObject::tr("(siehe Fotos)"),
        QObject::tr("Weisungen:"),
        QObject::tr("Zusatzleistungen:"),
        QObject::tr("Zusatzleistungen:"),
        QObject::tr("Wichtige Baumaßnahmen:"),
        QObject::tr("Prüfungen / Messungen:"),
        QObject::tr("Eingriffe in Tragwerke:"),
        QObject::tr("Besondere Vorkommnisse:"),
        QObject::tr("Baustoffe:"),
        QObject::tr("von Firma: %1"),
        QObject::tr("Baustofftemperatur: %1°C"),
        QObject::tr("Verarbeitungsbedingungen: %1"),
        QObject::tr("Arbeitsabläufe: %1"),
        QObject::tr("Probekörper:"),
        QObject::tr("Es wurden Probekörper hergestellt. Siehe hierzu anliegendes Protokoll."),
        QObject::tr("Pläne und Dokumente:"),
        QObject::tr("Übergeben an: %1"),
        QObject::tr("Foto %1 von %2 von Leistungsstand"),
        QObject::tr("Foto %1 von %2 von Mängel"),
        QObject::tr("Foto %1 von %2 von Behinderungen"),
        QObject::tr("Datum: %1"),
        QObject::tr("Alle Angaben ohne Gewähr"),
        QObject::tr("Baubericht-Nr.: %1"),
        QObject::tr("Seite ${page.cur}/${page.count}"),
        QObject::tr("Baubericht-Nr.:"),
        QObject::tr("Baubegehung vom %1"),
        QObject::tr("Baubegehung vom:"),
        QObject::tr("Ort        Datum        Unterschrift Bauleitung"),
        QObject::tr("Dokument: %1"),
        QObject::tr("Sonstige Notizen:"),
        QObject::tr("Telefonnotizen:"),
        QObject::tr("Bedenkenanmeldungen:"),
        QObject::tr("%1 Mannstunden"),
        QObject::tr("Baubesetzung und Stundenlisten:"),
        QObject::tr("Baustellenbesetzung am %1:"),
        QObject::tr("Gesamtstunden nach Firmen:"),
        QObject::tr("am %2"),
        QObject::tr("vom %2 bis %3"),
        QObject::tr("%1 Mannstunden"),
        QObject::tr("- ohne Firmenzuordnung -"),
        QObject::tr("keine Stunden erfasst"),
        QObject::tr("Geräte und Maschinen:"),
        QObject::tr("Zugang: %1 Uhr"),
        QObject::tr("Abgang: %1 Uhr"),
        QObject::tr("Stillstand: "),
        QObject::tr("Einsatzzeit: "),
        QObject::tr("Stillstandsgründe: %1"),
        QObject::tr("Einsatzzeiten:\n"),
        QObject::tr("Stillstandszeiten:\n"),
        QObject::tr("Leistungszeit: "),
        QObject::tr("Notiz: "),
        QObject::tr("Summen:"),
        QObject::tr("Geräteeinsatz Zusammenfassung"),
        QObject::tr("Geräteeinsatz nach Firmen"),
        QObject::tr("Erstellt mit dem kostenlosen Ostrana Werklog - www.example.org"),
    };
    // The list must be complete here: the model makes its rows from it and matches the stored rows
    // against them. As parent, this object owns the model.
    m_model = new VLXPrintTextModel(defaultTexts, this);
}

QString CWlTexts::text(int id) const
{
    return m_model->text(id);
}

void CWlTexts::resetToDefaults()
{
    m_model->setTexts(defaultTexts);
}

// The map is a snapshot; edits made after the call do not reach it.
QMap<QString, QString> currentPrintTexts()
{
    const VLXPrintTextModel *model = CWlTexts::instance()->model();
    return model ? model->textMap() : QMap<QString, QString>();
}
