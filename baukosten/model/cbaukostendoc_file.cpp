#include "baukosten/model/cbaukostendoc.h"

#include "platform/mfc-core/carchive.h"

#include <variant>
#include <vector>

namespace {

using Text = CString CBaukostenDoc::*;
using Number = int CBaukostenDoc::*;
using Real = double CBaukostenDoc::*;
using StoredField = std::variant<Text, Number, Real>;
using StoredValue = std::variant<CString, qint32, double>;

using D = CBaukostenDoc;

// The *.tvl file: these members, in this order, and nothing else (no header, no version).
const std::vector<StoredField> &storedFields()
{
    static const std::vector<StoredField> fields = {
        &D::m_strBauwerkstyp,
        &D::m_nGrundstueck, &D::m_nKellerflaeche, &D::m_nWohnflaeche, &D::m_nErschliessung, &D::m_nFreiflaechen,
        &D::m_strMakler, &D::m_strNotar,
        &D::m_bGrunderwerbsteuer,
        &D::m_strGeometrie, &D::m_strGeschosse, &D::m_strDachform, &D::m_strGrundrisse, &D::m_strGruendung,
        &D::m_strBaukonstruktion, &D::m_strFertigteile, &D::m_strWintergarten, &D::m_strGlasanteil,
        &D::m_strAusbau, &D::m_strZuwegung, &D::m_strLage, &D::m_strKonjunktur,
        &D::m_dRegionFaktor,
        &D::m_nBgMenge, &D::m_nBgBodenklasse, &D::m_bBgGrundwasser, &D::m_bBgNachbarbebauung,
        &D::m_bBgOhneFundamentgraeben, &D::m_bBgBodenLagern, &D::m_bBgDeckenhoehe, &D::m_nBgDeckenhoeheCm,
        &D::m_nGrMenge, &D::m_nGrBauweise, &D::m_bGrTiefgruendung, &D::m_bGrWuBeton, &D::m_bGrDaemmung,
        &D::m_bGrLeitungen, &D::m_bGrOhneFilterschicht, &D::m_nGrDaemmflaeche,
        &D::m_nAwMenge, &D::m_nAwGlasanteil, &D::m_bAwDrainage, &D::m_nAwVerspruenge, &D::m_bAwGrosseSteine,
        &D::m_bAwThermohaut, &D::m_nAwThermohautFlaeche, &D::m_bAwSonnenschutz,
        &D::m_nIwMenge, &D::m_nIwWandstaerken, &D::m_bIwLeichtbau, &D::m_nIwLeichtbauFlaeche,
        &D::m_nIwVerspruenge, &D::m_bIwGrosseSteine, &D::m_nIwTueren, &D::m_bIwKellerPutz,
        &D::m_nIwKellerPutzFlaeche,
        &D::m_nDeMenge, &D::m_nDeTreppen, &D::m_bDeOptimierbar, &D::m_nDeVerspruenge, &D::m_bDeFertigteile,
        &D::m_bDeHolzbalken, &D::m_nDeBodenbelagFlaeche, &D::m_bDeBodenbelag,
        &D::m_nDaMenge, &D::m_nDaKonstruktion, &D::m_nDaBelag, &D::m_nDaGauben, &D::m_nDaVerspruenge,
        &D::m_bDaUeberstand, &D::m_bDaSchraegen, &D::m_nDaSchraegenFlaeche,
        &D::m_nTeMenge, &D::m_nTeAbwasser, &D::m_nTeWaerme, &D::m_nTeLueftung, &D::m_nTeStrom, &D::m_nTeTelefon,
        &D::m_nTeEinbauten,
        &D::m_nNonGrundstueck, &D::m_bNonGrunderwerbsteuer,
        &D::m_strNonMakler, &D::m_strNonNotar,
        &D::m_nNonErschliessung, &D::m_nNonFreiflaechen, &D::m_nNonFreiflaechenQualitaet, &D::m_nNonAusstattung,
        &D::m_nNonAusstattungQualitaet,
        &D::m_strNonHonorarsatz, &D::m_strNonHonorarzone, &D::m_strNonNebenkosten,
        &D::m_strProjektname, &D::m_strProjektort, &D::m_strBauherr, &D::m_strPlaner,
        &D::m_nRegion, &D::m_nWaehrung,
    };
    return fields;
}

template <class... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};
template <class... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

StoredValue readField(CArchive &archive, const StoredField &field)
{
    return std::visit(Overloaded{
                          [&](Text) -> StoredValue { return archive.ReadString(); },
                          [&](Number) -> StoredValue {
                              qint32 value;
                              archive >> value;
                              return value;
                          },
                          [&](Real) -> StoredValue {
                              double value;
                              archive >> value;
                              return value;
                          },
                      },
                      field);
}

} // namespace

void CBaukostenDoc::Serialize(CArchive &archive)
{
    const std::vector<StoredField> &fields = storedFields();
    if (archive.IsStoring()) {
        for (const StoredField &field : fields) {
            std::visit(Overloaded{
                           [&](Text member) { archive << this->*member; },
                           [&](Number member) { archive << qint32(this->*member); },
                           [&](Real member) { archive << this->*member; },
                       },
                       field);
        }
        return;
    }
    // Everything is read before anything is taken over: a file that ends early or holds a
    // damaged text throws here and leaves the document as it was.
    std::vector<StoredValue> values;
    values.reserve(fields.size());
    for (const StoredField &field : fields)
        values.push_back(readField(archive, field));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::visit(Overloaded{
                       [&](Text member) { this->*member = std::get<CString>(values[i]); },
                       [&](Number member) { this->*member = std::get<qint32>(values[i]); },
                       [&](Real member) { this->*member = std::get<double>(values[i]); },
                   },
                   fields[i]);
    }
}
