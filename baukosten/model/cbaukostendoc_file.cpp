#include "baukosten/model/cbaukostendoc.h"

#include "baukosten/model/detailpricing.h"
#include "platform/mfc-core/carchive.h"
#include "platform/mfc-core/carchiveexception.h"
#include "platform/mfc-ui/cwinapp.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <variant>
#include <vector>

namespace {

using Text = CString CBaukostenDoc::*;
using Number = int CBaukostenDoc::*;
using Real = double CBaukostenDoc::*;
using StoredField = std::variant<Text, Number, Real>;
using StoredValue = std::variant<CString, qint32, double>;

using D = CBaukostenDoc;

// Far above any factor of the region table (NaN fails every comparison).
constexpr double maximumRegionFactor = 10;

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

// The yes/no boxes of the file, and its currency (0 DM, 1 EUR): each 0 or 1.
bool isYesNo(Number member)
{
    if (member == &D::m_bGrunderwerbsteuer || member == &D::m_bNonGrunderwerbsteuer || member == &D::m_nWaehrung)
        return true;
    for (const DetailPricing::Element &element : DetailPricing::Elements()) {
        for (const DetailPricing::Option &option : element.options) {
            if (option.kind != DetailPricing::Kind::Slider && option.input == member)
                return true;
        }
    }
    return false;
}

// Whether the program can hold what the file gives: a box 0 or 1, a slider within its range, a region factor
// as the region table has them. Amounts and quantities are what was typed, any whole number the file holds; a
// region number outside the table reads as the average.
bool holdable(const StoredField &field, const StoredValue &value)
{
    if (const Number *member = std::get_if<Number>(&field)) {
        const qint32 number = std::get<qint32>(value);
        if (isYesNo(*member))
            return number == 0 || number == 1;
        const std::optional<DetailPricing::SliderRange> slider = DetailPricing::SliderRangeOf(*member);
        return !slider || (number >= slider->low && number <= slider->high);
    }
    if (std::holds_alternative<Real>(field)) {
        const double factor = std::get<double>(value);
        return factor > 0 && factor <= maximumRegionFactor;
    }
    return true;
}

// A text typed into a field or chosen from a list: no control characters.
bool typedText(const CString &text)
{
    const QString characters = text.ToQString();
    return std::none_of(characters.begin(), characters.end(),
                        [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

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
    // Everything is read before anything is taken over: a file that ends early, holds a damaged
    // text or a number the program cannot hold throws here and leaves the document as it was.
    std::vector<StoredValue> values;
    values.reserve(fields.size());
    for (const StoredField &field : fields) {
        try {
            values.push_back(readField(archive, field));
        } catch (const CArchiveException &) {
            // A file that ends before its first text ends, or whose first text is none a user types, is no
            // estimate cut short: it is of another kind.
            if (values.empty() || !typedText(std::get<CString>(values.front())))
                throw CArchiveException(CArchiveException::genericException);
            throw;
        }
        if (!holdable(field, values.back()))
            throw CArchiveException(CArchiveException::genericException);
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::visit(Overloaded{
                       [&](Text member) { this->*member = std::get<CString>(values[i]); },
                       [&](Number member) { this->*member = std::get<qint32>(values[i]); },
                       [&](Real member) { this->*member = std::get<double>(values[i]); },
                   },
                   fields[i]);
    }
}

void CBaukostenDoc::ReportSaveLoadException(const QString &path, const CException *e, bool saving,
                                            UINT defaultPrompt)
{
    const auto *unreadable = dynamic_cast<const CArchiveException *>(e);
    if (saving || !unreadable) {
        CDocument::ReportSaveLoadException(path, e, saving, defaultPrompt);
        return;
    }
    CString reason;
    if (QFileInfo(path).size() == 0)
        reason = "Die Datei ist leer.";
    else if (unreadable->cause() == CArchiveException::endOfFile)
        reason = "Die Datei endet vorzeitig.";
    else
        reason = "Die Datei ist beschädigt oder keine Baukosten-Datei (*.tvl).";
    const CString file(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    AfxMessageBox(unreadable->GetErrorMessage() + "\nDatei: " + file + "\n" + reason, MB_ICONEXCLAMATION);
}
