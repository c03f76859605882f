/*
 * Judges the detail calculator's input in stages: quantities still at 0, then, if switched on,
 * quantities outside their bounds, then cost shares far from the usual ones. A finding in the
 * quantities ends the check, so the shares are compared only on complete input. The report goes to
 * m_strPruefung, and UpdateDetailTips chooses the tip from it and refills the view. The costs must
 * be up to date beforehand, because the shares are taken from them.
 */
#include "baukosten/model/cbaukostendoc.h"

#include "baukosten/model/costshares.h"
#include "baukosten/model/detailquantities.h"
#include "baukosten/model/percenttext.h"

namespace {

// Also the mark by which UpdateDetailTips recognises a clean report, so both places must use this
// one constant.
const char *const allFine = "Alles in Ordnung.";
const char *const experimentTip =
    " Experimentieren Sie jetzt mit den Optionen...             Viel Spaß!";

const char *const missingHead =
    "Ihre Mengenermittlung ist noch nicht vollständig. Es fehlen noch folgende Mengenangaben:\n\n";
const char *const missingTail =
    "\nBitte klicken Sie auf o.g. Register. Dort klicken Sie auf den Text \"Menge\". Dann ermitteln Sie die "
    "Menge und tragen diese ein.";
const char *const boundsHead =
    "Ihre Mengenermittlung ist noch nicht plausibel. Folgende Mengenangaben sind wahrscheinlich falsch:\n\n";
const char *const boundsTail =
    "\nBitte gehen Sie in o.g. Register. Prüfen Sie die Menge. Klicken Sie hierzu bitte auf den Text \"Menge\" "
    "und lesen Sie das Beispiel.";
const char *const sharesHead =
    "Es wurden folgende Abweichungen von üblichen Kostenanteilen an den Gesamtbaukosten festgestellt:\n\n";
const char *const sharesTail =
    "\nEs muß sich hierbei keineswegs um einen Fehler handeln! Dennoch sollten Sie Ihre Angaben zu o.g. "
    "Bauelement(en) nochmals prüfen.";

// The share in whole per cent, rounded half up; a zero base has no shares.
CString wholePercent(double cost, double base)
{
    return PercentText::Whole(base == 0 ? 0.0 : cost / base * 100);
}

} // namespace

void CBaukostenDoc::CheckPlausibility()
{
    const std::vector<DetailQuantities::Quantity> &quantities = DetailQuantities::All();

    CString missing;
    for (const DetailQuantities::Quantity &quantity : quantities) {
        if (this->*quantity.member == 0)
            missing += CString(quantity.missingLine);
    }
    if (!missing.IsEmpty()) {
        m_strPruefung = CString(missingHead) + missing + CString(missingTail);
        return;
    }

    if (m_bMengenpruefung == 1) {
        CString outOfBounds;
        for (const DetailQuantities::Quantity &quantity : quantities) {
            const int value = this->*quantity.member;
            // Both bounds are inclusive: a value equal to the lowest or highest passes.
            if (value < quantity.lowest) {
                outOfBounds += CString(quantity.tooLowLine);
                // The report collects every finding, but the tip holds one text, so the last
                // finding in table order wins; the shares below work the same way.
                m_strDetailTippText = quantity.tooLowWarning;
            }
            if (value > quantity.highest) {
                outOfBounds += CString(quantity.tooHighLine);
                m_strDetailTippText = quantity.tooHighWarning;
            }
        }
        if (!outOfBounds.IsEmpty()) {
            m_strPruefung = CString(boundsHead) + outOfBounds + CString(boundsTail);
            m_bPlausibel = 0;
            return;
        }
    }

    const double base = m_dDetailBaukosten;
    CString deviations;
    for (const CostShares::Share &share : CostShares::All()) {
        const double cost = this->*share.cost;
        const double typical = base * share.typical;
        // With a base of 200000, a typical share of 0.1 and bands of 0.8 and 1.2, costs from 16000
        // to 24000 pass, both ends included.
        if (typical * share.bandLow > cost || cost > typical * share.bandHigh) {
            CString line;
            line.Format("%s%s%s", share.lineStart, wholePercent(cost, base), share.lineEnd);
            deviations += line;
            m_strDetailTippText = share.tip;
        }
    }
    m_strPruefung = deviations.IsEmpty() ? CString(allFine) : CString(sharesHead) + deviations + CString(sharesTail);
    // Unusual shares are a hint and not an error, so the input counts as plausible even when
    // deviations are reported.
    m_bPlausibel = 1;
}

void CBaukostenDoc::UpdateDetailTips()
{
    const DetailQuantities::Quantity *missing = nullptr;
    for (const DetailQuantities::Quantity &quantity : DetailQuantities::All()) {
        if (this->*quantity.member == 0) {
            // The first gap in table order decides, so the user is led through the quantities one
            // at a time.
            missing = &quantity;
            break;
        }
    }
    if (missing) {
        m_strDetailTippText = missing->tipText;
        m_strDetailTipp = missing->tipKey;
    } else {
        // A warning of the check stays the tip; only a clean report moves on to the options.
        CheckPlausibility();
        if (m_strPruefung == CString(allFine))
            m_strDetailTippText = experimentTip;
        m_strDetailTipp = "";
    }
    // Comes last so that the page gets the finished texts. It overwrites the controls, so input on
    // the page must have been taken in before.
    UpdateViewData(false);
}
