#pragma once

#include "platform/mfc-core/cobject.h"
#include "ramvero/documents/fieldrange.h"

#include <array>
#include <tuple>
#include <vector>

// The inputs of an architect's fee (*.rhn): 25 numbers, declared and stored in this order.
// Amounts marked "cur" are in the document's currency.
class CDataHonorar : public CObject
{
    DECLARE_SERIAL(CDataHonorar)

public:
    void Serialize(CArchive &archive) override;
    bool IsEqual(const CDataHonorar &other) const;
    // Every number of the record, named as the form names its field.
    std::vector<FieldRange::Named> Numbers();
    virtual void Copy(const CDataHonorar &other);

    double m_dHonorarzone = 0;
    double m_dHonorarsatz = 0;
    double m_dKostenberechnungBauwerk = 0;      // cost group 300, cur
    double m_dKostenberechnungTechnik = 0;      // cost group 400, cur
    double m_dKostenanschlagBauwerk = 0;        // cur
    double m_dKostenanschlagTechnik = 0;        // cur
    double m_dKostenfeststellungBauwerk = 0;    // cur
    double m_dKostenfeststellungTechnik = 0;    // cur
    std::array<double, 9> m_dLeistungsphase{};  // share of work phases 1 to 9, percent
    double m_dBesondereLeistungen = 0;          // cur
    double m_dSonstigeLeistungen = 0;           // cur
    double m_dZusaetzlicheLeistungen = 0;       // cur
    double m_dZeithonorar = 0;                  // cur
    double m_dUmbauzuschlag = 0;                // percent
    double m_dNebenkosten = 0;                  // cur
    double m_dSonstigeZuschlaege = 0;           // percent
    double m_dAbzuege = 0;                      // percent

private:
    template <class Self>
    static auto FieldsOf(Self &self)
    {
        return std::tie(self.m_dHonorarzone, self.m_dHonorarsatz, self.m_dKostenberechnungBauwerk,
                        self.m_dKostenberechnungTechnik, self.m_dKostenanschlagBauwerk, self.m_dKostenanschlagTechnik,
                        self.m_dKostenfeststellungBauwerk, self.m_dKostenfeststellungTechnik, self.m_dLeistungsphase,
                        self.m_dBesondereLeistungen, self.m_dSonstigeLeistungen, self.m_dZusaetzlicheLeistungen,
                        self.m_dZeithonorar, self.m_dUmbauzuschlag, self.m_dNebenkosten, self.m_dSonstigeZuschlaege,
                        self.m_dAbzuege);
    }
};
