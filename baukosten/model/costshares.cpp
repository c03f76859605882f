/*
 * Holds the table of typical cost shares, one row per building element, that a plausibility check
 * can compare with the detailed estimate. Each row points to the document member with the
 * element's cost and carries the band and the texts for it.
 */
#include "baukosten/model/costshares.h"

#include "baukosten/model/cbaukostendoc.h"

const std::vector<CostShares::Share> &CostShares::All()
{
    using D = CBaukostenDoc;
    // The typical shares add up to 1. For building costs of 200,000 the pit is typically 4,000,
    // and its band runs from 3,000 to 5,000. The percentage in the line's end is plain text, so it
    // must be changed along with the share.
    static const std::vector<Share> shares = {
        {&D::m_dDetailBaugrube, 0.02, 0.75, 1.25, "+ Baugrube:\tAnteil: ", "%\tüblich: 2%\n",
         " Die Plausibilitätsprüfung hat einen Hinweis zur Baugrube!"},
        {&D::m_dDetailGruendung, 0.06, 0.85, 1.15, "+ Gründung:\tAnteil: ", "%\tüblich: 6%\n",
         " Die Plausibilitätsprüfung hat einen Hinweis zur Gründung!"},
        {&D::m_dDetailAussenwaende, 0.28, 0.85, 1.15, "+ Außenwände:\tAnteil: ", "%\tüblich: 28%\n",
         " Die Plausibilitätsprüfung hat einen Hinweis zu den Außenwänden!"},
        {&D::m_dDetailInnenwaende, 0.16, 0.85, 1.15, "+ Innenwände:\tAnteil: ", "%\tüblich: 16%\n",
         " Die Plausibilitätsprüfung hat einen Hinweis zu den Innenwänden!"},
        {&D::m_dDetailDecken, 0.15, 0.85, 1.15, "+ Decken:\tAnteil: ", "%\tüblich: 15%\n",
         " Die Plausibilitätsprüfung hat einen Hinweis zu den Decken!"},
        {&D::m_dDetailDaecher, 0.13, 0.85, 1.15, "+ Dächer:\tAnteil: ", "%\tüblich: 13%\n",
         " Die Plausibilitätsprüfung hat einen Hinweis zu den Dächern!"},
        {&D::m_dDetailEinbauten, 0.04, 0.85, 1.15, "+ Einbauten:\tAnteil: ", "%\tüblich: 4%\n",
         " Die Plausibilitätsprüfung hat einen Hinweis zu den Einbauten!"},
        {&D::m_dDetailTechnik, 0.16, 0.90, 1.10, "+ Technik:\tAnteil: ", "%\tüblich: 16%\n",
         " Die Plausibilitätsprüfung hat einen Hinweis zur Technik!"},
    };
    return shares;
}
