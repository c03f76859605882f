/*
 * Holds the texts that are looked up by resource id: the document type's description, the title,
 * the idle message and the command descriptions. A command's text is stored under the command's
 * own id, which is the only link between the two. Its first part is the sentence for the status
 * bar, and the part after the line break is the short text for the button's tooltip.
 */
#include "baukosten/app/baukostenresources.h"

#include "baukosten/resource.h"
#include "platform/mfc-ui/afxres.h"

QHash<UINT, QString> BaukostenResources::Strings()
{
    // Shared by the four recent-file entries, whose ids follow on from ID_FILE_MRU_FILE1. The
    // application loads the same number of recent files, so raising that number calls for more
    // entries here.
    const QString openThis = QStringLiteral("Öffnet dieses Dokument.");
    // The text of IDR_MAINFRAME is an MFC document string, read by position: window title,
    // document name, name of the new type, filter name, filter extension, registry id and registry
    // name. Its line breaks must all stay, even around a part without text, or the later parts
    // move up a place.
    return {
        {IDR_MAINFRAME, QStringLiteral("Tarvelo\n\nBaukos\nDateityp Zezore (*.tvl)\n.tvl\nBaukosten.Document\n"
                                       "Baukos Document")},
        {AFX_IDS_APP_TITLE, QStringLiteral("Baukosten")},
        {AFX_IDS_IDLEMESSAGE, QStringLiteral("Bereit")},

        {ID_FILE_NEW, QStringLiteral("Erstellt ein neues Dokument.\nNeu")},
        {ID_FILE_OPEN, QStringLiteral("Öffnet ein bestehendes Dokument.\nÖffnen")},
        {ID_FILE_SAVE, QStringLiteral("Speichert das aktive Dokument.\nSpeichern")},
        {ID_FILE_SAVE_AS, QStringLiteral("Speichert das aktive Dokument unter einem neuen Namen.\nSpeichern unter")},
        {ID_FILE_PRINT_SETUP, QStringLiteral("Ändert den Drucker und die Druckoptionen.\nDruckereinrichtung")},
        {ID_FILE_PRINT, QStringLiteral("Druckt das aktive Dokument.\nDrucken")},
        {ID_FILE_PRINT_PREVIEW, QStringLiteral("Zeigt ganze Seiten an.\nSeitenansicht")},
        {ID_FILE_MRU_FILE1, openThis},
        {ID_FILE_MRU_FILE1 + 1, openThis},
        {ID_FILE_MRU_FILE1 + 2, openThis},
        {ID_FILE_MRU_FILE1 + 3, openThis},
        {ID_APP_ABOUT, QStringLiteral("Zeigt Programm-Informationen, Versionsnummer und Copyright an.\nInfo")},
        {ID_APP_EXIT, QStringLiteral("Verläßt die Anwendung; fragt, ob Dokumente gespeichert werden sollen.\nBeenden")},
        {ID_NEXT_PANE, QStringLiteral("Wechselt zum nächsten Fensterausschnitt.\nNächster Ausschnitt")},
        {ID_PREV_PANE, QStringLiteral("Springt zum vorherigen Fensterausschnitt zurück.\nVorheriger Ausschnitt")},
        {ID_VIEW_TOOLBAR, QStringLiteral("Blendet die Symbolleiste ein oder aus.\nSymbolleiste ein-/ausschalten")},
        {ID_VIEW_STATUS_BAR, QStringLiteral("Blendet die Statusleiste ein oder aus.\nStatusleiste ein-/ausschalten")},

        {ID_VORSCHAU_SCHNELL, QStringLiteral("Zeigt die Seite des Schnellrechners an.\nSchnellrechner Seitenansicht")},
        {ID_VORSCHAU_DETAIL, QStringLiteral("Zeigt die Seiten des Detailrechners an.\nDetailrechner Seitenansicht")},
        {ID_DRUCKEN_SCHNELL, QStringLiteral("Druckt die Ergebnisse des Schnellrechners.\nSchnellrechner drucken")},
        {ID_DRUCKEN_DETAIL, QStringLiteral("Druckt die Ergebnisse des Detailrechners.\nDetailrechner drucken")},
        {ID_DIREKTDRUCK_DETAIL, QStringLiteral("Druckt die Ergebnisse des Detailrechners.\nDetailrechner drucken")},
        {ID_EINSTELLUNGEN, QStringLiteral("Ruft den Dialog für die Einstellungen auf.\nRegional-Einstellungen")},
        {ID_HILFE, QStringLiteral("Startet die Hilfe.\nHilfe starten")},
    };
}
