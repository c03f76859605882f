/*
 * Supplies the program's German texts as a hash from resource id to string: application name,
 * document types, commands, status bar indicators and messages. Strings() keeps no state and
 * builds the whole table anew on each call, so a caller that holds on to the result saves repeated
 * work. How a text is to be read depends on its kind of id. Document types and most commands pack
 * several parts into one string, separated by \n, while in the messages a \n is an ordinary line
 * break. Adding or dropping a \n in a packed text shifts the parts behind it, and the compiler
 * will not notice.
 */
#include "ramvero/app/ramveroresources.h"

#include "platform/mfc-ui/afxres.h"
#include "ramvero/resource.h"

// The four document types follow MFC's document string of seven parts: window title, document
// name, name for a new file, file filter, extension, registry type id and registry type name. In
// IDR_BAUKOSTEN the leading \n leaves the title empty, then come "Baukostenüberschlag" twice,
// "Baukosten-Dokument (*.rbk)", ".rbk", "Kalkuvo.BaukostenDocument" and "Baukosten-Dokument".
// Filter and extension name the same suffix and have to change together. Splitting a literal over
// several source lines adds nothing to the text; only a written \n separates parts.
QHash<UINT, QString> RamveroResources::Strings()
{
    // Command texts hold the status bar prompt before the \n and the tooltip after it:
    // ID_FILE_SAVE gives "Speichert die aktive Berechnung." and "Speichern". The four entries from
    // ID_FILE_MRU_FILE1 on have a prompt alone, and a longer list of recent files needs an entry
    // for each further id. IDS_HONORAR_FREI is a printf pattern that takes text, integer, text,
    // integer, so a new wording must keep both pairs in that order. An id may stand here just
    // once, because the hash holds one text per key. ShowMessageDlgEx looks up IDR_MAINFRAME for
    // its caption.
    return {
        {IDR_MAINFRAME, QStringLiteral("Kalkuvo")},
        {AFX_IDS_APP_TITLE, QStringLiteral("Kalkuvo")},
        {AFX_IDS_IDLEMESSAGE, QStringLiteral("Bereit")},
        {IDR_BAUKOSTEN, QStringLiteral("\nBaukostenüberschlag\nBaukostenüberschlag\nBaukosten-Dokument (*.rbk)\n"
                                       ".rbk\nKalkuvo.BaukostenDocument\nBaukosten-Dokument")},
        {IDR_VERMIETUNG, QStringLiteral("\nVermietung\nVermietung\nVermietung-Dokument (*.rvm)\n.rvm\n"
                                        "Kalkuvo.VermietungDocument\nVermietung-Dokument")},
        {IDR_VERKAUF, QStringLiteral("\nVerkauf\nVerkauf\nVerkauf-Dokument (*.rvk)\n.rvk\nKalkuvo.VerkaufDocument\n"
                                     "Verkauf-Dokument")},
        {IDR_HONORAR, QStringLiteral("\nHonorar\nHonorar\nHonorar-Dokument (*.rhn)\n.rhn\nKalkuvo.HonorarDocument\n"
                                     "Honorar-Dokument")},

        {ID_BERECHNEN, QStringLiteral("Berechnen.\nBerechnen")},
        {ID_BAUPREISINDEX, QStringLiteral("Mit dieser Option können Sie den Baupreisindex ändern.\nBaupreisindex")},
        {ID_FILE_NEW_BAUKOSTEN, QStringLiteral("Baukostenüberschlag.\nBaukostenüberschlag")},
        {ID_FILE_NEW_VERMIETUNG, QStringLiteral("Vermietung.\nVermietung")},
        {ID_FILE_NEW_VERKAUF, QStringLiteral("Verkauf.\nVerkauf")},
        {ID_FILE_NEW_HONORAR, QStringLiteral("Honorar HOAI.\nHonorar HOAI")},
        {ID_WAEHRUNG, QStringLiteral("Hier können Sie die aktuelle Währung, sowie den Faktor festlegen.\nWährung")},
        {ID_VOREINSTELLUNGEN, QStringLiteral("Hier können Sie die Baupreise ändern.\nBaupreise")},
        {ID_EXPORT_RTF, QStringLiteral("Als RichText exportieren.\nRichText")},
        {ID_EXPORT_TAB, QStringLiteral("Als TAB-TXT- Format exportieren.\nTAB-TXT")},
        {ID_FILE_OPEN, QStringLiteral("Öffnet eine bestehende Berechnung.\nÖffnen")},
        {ID_FILE_SAVE, QStringLiteral("Speichert die aktive Berechnung.\nSpeichern")},
        {ID_FILE_SAVE_AS, QStringLiteral("Speichert die aktive Berechnung unter neuem Namen.\nSpeichern unter")},
        {ID_FILE_PRINT_SETUP, QStringLiteral("Ändert den Drucker und die Druckoptionen.\nDruckereinrichtung")},
        {ID_FILE_PRINT, QStringLiteral("Druckt das aktive Dokument.\nDrucken")},
        {ID_FILE_PRINT_PREVIEW, QStringLiteral("Zeigt ganze Seiten an.\nSeitenansicht")},
        {ID_FILE_MRU_FILE1, QStringLiteral("Öffnet dieses Dokument.")},
        {ID_FILE_MRU_FILE1 + 1, QStringLiteral("Öffnet dieses Dokument.")},
        {ID_FILE_MRU_FILE1 + 2, QStringLiteral("Öffnet dieses Dokument.")},
        {ID_FILE_MRU_FILE1 + 3, QStringLiteral("Öffnet dieses Dokument.")},
        {ID_WINDOW_ARRANGE, QStringLiteral("Ordnet die Symbole im unteren Bereich des Fensters an.\nSymbole anordnen")},
        {ID_WINDOW_CASCADE, QStringLiteral("Ordnet die Fenster überlappend an.\nÜberlappende Fenster")},
        {ID_WINDOW_TILE_HORZ, QStringLiteral("Ordnet die Fenster nebeneinander an.\nFenster nebeneinander")},
        {ID_APP_ABOUT, QStringLiteral("Zeigt Programm-Informationen, Versionsnummer und Copyright an.\nInfo")},
        {ID_APP_EXIT,
         QStringLiteral("Verläßt die Anwendung; fragt, ob Dokumente gespeichert werden sollen.\nBeenden")},
        {ID_NEXT_PANE, QStringLiteral("Wechselt zum nächsten Fensterausschnitt.\nNächster Ausschnitt")},
        {ID_PREV_PANE, QStringLiteral("Springt zum vorherigen Fensterausschnitt zurück.\nVorheriger Ausschnitt")},
        {ID_VIEW_TOOLBAR, QStringLiteral("Blendet die Symbolleiste ein oder aus.\nSymbolleiste ein-/ausschalten")},
        {ID_VIEW_STATUS_BAR, QStringLiteral("Blendet die Statusleiste ein oder aus.\nStatusleiste ein-/ausschalten")},

        {ID_INDICATOR_EXT, QStringLiteral("ER")},
        {ID_INDICATOR_CAPS, QStringLiteral("UF")},
        {ID_INDICATOR_NUM, QStringLiteral("NUM")},
        {ID_INDICATOR_SCRL, QStringLiteral("RF")},
        {ID_INDICATOR_OVR, QStringLiteral("ÜB")},
        {ID_INDICATOR_REC, QStringLiteral("MA")},

        {IDS_DOKUMENTLIMIT,
         QStringLiteral("Das Öffnen weiterer Dokumente könnte die Systemressourcen überlasten. Schließen Sie ein "
                        "Dokument um ein neues zu öffnen oder zu erstellen.")},
        {IDS_RMVINI_LESEFEHLER, QStringLiteral("Fehler beim auslesen der \"rmv.ini\".")},
        {IDS_WAEHRUNG_UMRECHNEN,
         QStringLiteral("Die währungsbezogenen Eingabedaten des Dokuments liegen in einer anderen Währung vor.\n"
                        "Sollen diese Eingabedaten mit dem angegeben Faktor umgerechnet werden?")},
        {IDS_WAEHRUNG_UMRECHNEN_BAUKOSTEN,
         QStringLiteral("Die währungsbezogenen Eingabedaten der Baukostenermittlung liegen in einer anderen Währung "
                        "vor.\nSollen diese Eingabedaten mit dem angegeben Faktor umgerechnet werden?")},
        {IDS_BAUKOSTEN_UEBERNEHMEN, QStringLiteral("Sollen Daten aus einer Baukostenermittlung übernommen werden?")},
        {IDS_HONORAR_FREI,
         QStringLiteral("Bei Bauwerken, deren Kosten geringer als %s %d,- oder größer als %s %d,- sind, wird das "
                        "Honorar frei vereinbart.")},
        {IDS_KEINE_WAEHRUNG, QStringLiteral("Es wurde keine Währung ausgewählt!")},
        {IDS_WAEHRUNG_FEST, QStringLiteral("Diese Währung hat einen festen Wert und kann nicht geändert werden.")},
        {IDS_WAEHRUNG_IN_BENUTZUNG,
         QStringLiteral("Die Währung ist gerade in Benutzung und kann daher nicht verändert werden.")},
        {IDS_VORGABE_ZURUECKSETZEN, QStringLiteral("Wollen Sie die Daten wirklich auf die Vorgabe zurücksetzen?")},
        {IDS_NEUE_WAEHRUNG,
         QStringLiteral("Es wurde eine neue Währung in dem Dokument gefunden. Im folgenden Dialog können Sie den "
                        "Wert bearbeiten.")},
        {IDS_WAEHRUNG_ANDERER_WERT,
         QStringLiteral("Es wurde in dem Dokument eine vorhandene Währung mit einem anderen Wert gefunden. Im "
                        "folgenden Dialog können Sie den Wert bearbeiten.")},
        {IDS_KEIN_TEMPLATE,
         QStringLiteral("Es exisitiert keine Template-Datei, welche als Vorlage genutzt werden kann.")},
        {IDS_SCHREIBFEHLER, QStringLiteral("Fehler beim schreiben der Datei.")},
    };
}
