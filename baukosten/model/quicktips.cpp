/*
 * Decides which tip the quick calculator shows by walking through the document's inputs in a fixed
 * order and stopping at the first one not given. Building type and living area come first, then
 * the option texts from a table, and last the land figures, which only choose between two closing
 * hints. Nothing is remembered between calls, so the answer depends on the document alone.
 */
#include "baukosten/model/quicktips.h"

#include "baukosten/model/cbaukostendoc.h"

namespace {

// Pairs an option's text member with the tip that asks for it.
struct OptionStep {
    CString CBaukostenDoc::*option;
    QuickTips::Tip tip;
};

const QuickTips::Tip buildingTypeMissing = {" Bitte wählen Sie den Bauwerkstyp aus.", "Bwtyp"};
const QuickTips::Tip livingAreaMissing = {
    " Geben Sie jetzt bitte die Wohnfläche und (wenn gewünscht) die Kellerfläche ein.", "Wohnfl"};

// The order of the rows is the order in which the user is led through the options, so moving a row
// changes the guidance.
const OptionStep optionSteps[] = {
    {&CBaukostenDoc::m_strGeometrie, {" Bitte treffen Sie eine Auswahl zur Bauwerksgeometrie.", "Geomet"}},
    {&CBaukostenDoc::m_strGeschosse,
     {" Bitte geben Sie die Anzahl der Geschosse (inkl. Keller und Dach) ein.", "Gzahl"}},
    {&CBaukostenDoc::m_strDachform, {" Geben Sie jetzt an, welche Dachform Ihr Haus erhält.", "Dachform"}},
    {&CBaukostenDoc::m_strGrundrisse,
     {" Bitte beurteilen Sie das Erscheinungsbild der Grundrisse.", "Grundriss"}},
    {&CBaukostenDoc::m_strGruendung,
     {" Machen Sie bitte eine Aussage zur Gründung (s. Bodengutachten, sonst Flachgrd.)", "Grndung"}},
    {&CBaukostenDoc::m_strBaukonstruktion, {" Treffen Sie bitte eine Auswahl zur Baukonstruktion.", "Baukon"}},
    {&CBaukostenDoc::m_strFertigteile,
     {" Geben Sie bitte an, ob Fertigteile zum Einsatz kommen können.", "Fertigtl"}},
    {&CBaukostenDoc::m_strWintergarten,
     {" Wählen Sie bitte aus, ob ein Wintergarten zur Ausführung kommen soll.", "Wiga"}},
    {&CBaukostenDoc::m_strGlasanteil,
     {" Bitte geben Sie an, wie hoch der Glasanteil (Fenster) sein wird.", "Glasant"}},
    {&CBaukostenDoc::m_strAusbau,
     {" Wählen Sie bitte aus, welche Qualität die Ausstattung und der Ausbau haben soll.", "Ausbau"}},
    {&CBaukostenDoc::m_strZuwegung, {" Treffen Sie bitte eine Aussage zur Zuwegung der Baustelle.", "Zuweg"}},
    {&CBaukostenDoc::m_strLage, {" Geben Sie bitte ein, in welcher Lage sich das Grundstück befindet.", "Lage"}},
    {&CBaukostenDoc::m_strKonjunktur,
     {" Bitte geben Sie an, in welcher konjunkturellen Situation gebaut wird.", "Konju"}},
};

const QuickTips::Tip experiment = {" Experimentieren Sie jetzt mit den Optionen...", ""};
const QuickTips::Tip landOptional = {
    " Die Eingaben zu Grundstück, Erschließung und Freiflächen sind optional.", ""};

} // namespace

QuickTips::Tip QuickTips::For(const CBaukostenDoc &document)
{
    if (document.m_strBauwerkstyp.IsEmpty())
        return buildingTypeMissing;
    // Only the living area is required; the cellar area named in the same tip is not tested.
    if (document.m_nWohnflaeche == 0)
        return livingAreaMissing;
    for (const OptionStep &step : optionSteps) {
        if ((document.*step.option).IsEmpty())
            return step.tip;
    }
    // All three land figures must be filled in for this hint. If even one is 0, the user is told
    // that they are optional.
    if (document.m_nGrundstueck != 0 && document.m_nErschliessung != 0 && document.m_nFreiflaechen != 0)
        return experiment;
    return landOptional;
}
