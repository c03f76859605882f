#pragma once

#include "platform/mfc-core/cobject.h"
#include "ramvero/documents/fieldrange.h"
#include "platform/mfc-core/cstring.h"

#include <array>
#include <tuple>
#include <vector>

// The inputs of a cost estimate (*.rbk). Amounts marked "cur" are in the document's currency;
// preset prices stay in the presets' currency.
class CDataBaukosten : public CObject
{
    DECLARE_SERIAL(CDataBaukosten)

public:
    // One use row ("Nutzung A" to "D").
    struct SNutzung {
        int m_nSchluessel = 0;  // integer part of the chosen use type's preset price; 0 = none
        int m_nAnteil = 0;      // share of the HNF in percent
        double m_dAusbau = 0;   // fit-out in percent
        auto Fields() { return std::tie(m_nSchluessel, m_nAnteil, m_dAusbau); }
        auto Fields() const { return std::tie(m_nSchluessel, m_nAnteil, m_dAusbau); }
        bool operator==(const SNutzung &other) const { return Fields() == other.Fields(); }
    };

    // The cost factors ("Mehr- Minderkosten"), in their fixed order.
    enum Memi { AufwendigeGruendung, KontaminierterBoden, AufwendigeKonstruktion, HochwertigeFassade,
                KellerTiefgarage, BeengteBaustelle, Konjunktur, Lage, MemiCount };

    void Serialize(CArchive &archive) override;
    bool IsEqual(const CDataBaukosten &other) const;
    // Every number of the record, named as the form names its field.
    std::vector<FieldRange::Named> Numbers();
    void Copy(const CDataBaukosten &other);

    double m_dGrundstueckspreis = 0;        // cur
    double m_dGrundstuecksgroesse = 0;      // m²
    double m_dBebauteFlaeche = 0;           // BF, m²
    double m_dHauptnutzflaeche = 0;         // HNF, m²
    double m_dMakler = 0;                   // tenths of a percent
    double m_dNotar = 0;                    // tenths of a percent
    double m_dGrunderwerbsteuer = 0;        // tenths of a percent
    double m_dEntschaedigung = 0;           // cur
    double m_dErschliessung = 0;            // cur
    double m_dAbbruchFlaeche = 0;           // m²
    double m_dAbbruchPreis = 0;             // preset price per m²
    double m_dStellplaetzeAbloese = 0;      // count
    double m_dAbloeseProStellplatz = 0;     // cur
    double m_dNeueStellplaetze = 0;         // count
    double m_dKostenProNeuemStellplatz = 0; // cur
    std::array<SNutzung, 4> m_nutzung{};
    double m_dAussenanlagePreis = 0;        // preset price per m² outdoor area
    double m_dKunstPreis = 0;               // preset price per m² HNF
    std::array<double, 4> m_dPreisProQm{};  // cost per m² HNF of rows A to D, cur
    // 0 or 1; Konjunktur and Lage also -1
    std::array<double, MemiCount> m_dMemi{};
    // The use type names of rows A to D; the free use type carries the prefix "Joker{}".
    std::array<CString, 4> m_strNutzTyp{};

private:
    // Disk order: the two new-parking fields, declared after the buy-off fields, come last.
    template <class Self>
    static auto FieldsOf(Self &self)
    {
        return std::tie(self.m_dGrundstueckspreis, self.m_dGrundstuecksgroesse, self.m_dBebauteFlaeche,
                        self.m_dHauptnutzflaeche, self.m_dMakler, self.m_dNotar, self.m_dGrunderwerbsteuer,
                        self.m_dEntschaedigung, self.m_dErschliessung, self.m_dAbbruchFlaeche, self.m_dAbbruchPreis,
                        self.m_dStellplaetzeAbloese, self.m_dAbloeseProStellplatz, self.m_nutzung,
                        self.m_dAussenanlagePreis, self.m_dKunstPreis, self.m_dPreisProQm, self.m_dMemi,
                        self.m_strNutzTyp, self.m_dNeueStellplaetze, self.m_dKostenProNeuemStellplatz);
    }
};
