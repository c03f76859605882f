#pragma once

#include "platform/mfc-core/cobject.h"
#include "ramvero/documents/fieldrange.h"
#include "platform/mfc-core/cstring.h"

#include <array>
#include <tuple>
#include <vector>

// The inputs of a yield calculation, shared by the sale and the rental record, which differ only
// in the class name their files carry. Amounts marked "cur" are in the document's currency.
class CDataErtrag : public CObject
{
public:
    // One use row ("Nutzung A" to "D").
    struct SNutzung {
        CString m_strNutzTyp;  // the use-type data of the chosen entry
        int m_nAnteil = 0;     // share of the HNF in percent
        double m_dPreis = 0;   // price per m², cur
        auto Fields() { return std::tie(m_strNutzTyp, m_nAnteil, m_dPreis); }
        auto Fields() const { return std::tie(m_strNutzTyp, m_nAnteil, m_dPreis); }
        bool operator==(const SNutzung &other) const { return Fields() == other.Fields(); }
    };

    void Serialize(CArchive &archive) override;
    bool IsEqual(const CDataErtrag &other) const;
    // Every number of the record, named as the form names its field.
    std::vector<FieldRange::Named> Numbers();
    void Copy(const CDataErtrag &other);

    double m_dGesamtkosten = 0;         // total gross costs, cur
    double m_dEigenkapital = 0;         // equity, cur
    int m_nZinssatz = 0;                // tenths of a percent
    double m_dHauptnutzflaeche = 0;     // HNF, m²
    std::array<SNutzung, 4> m_nutzung{};
    double m_dStellplaetze = 0;         // parking spaces, count
    double m_dPreisProStellplatz = 0;   // cur
    int m_nEigenkapitalZinssatz = 0;    // tenths of a percent

protected:
    CDataErtrag() = default;

private:
    // Disk order: equity before the total, the area before the interest rate.
    template <class Self>
    static auto FieldsOf(Self &self)
    {
        return std::tie(self.m_dEigenkapital, self.m_dGesamtkosten, self.m_dHauptnutzflaeche, self.m_nZinssatz,
                        self.m_nutzung, self.m_dStellplaetze, self.m_dPreisProStellplatz,
                        self.m_nEigenkapitalZinssatz);
    }
};
