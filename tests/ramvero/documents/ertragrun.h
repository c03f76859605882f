#pragma once

#include "platform/gdi/crecordingdc.h"
#include "ramvero/documents/cverkaufdoc.h"
#include "ramvero/documents/cvermietungdoc.h"
#include "ramvero/views/cverkaufinputview.h"
#include "ramvero/views/cverkaufoutputview.h"
#include "ramvero/views/cvermietunginputview.h"
#include "ramvero/views/cvermietungoutputview.h"
#include "tests/ramvero/documents/baukostenrun.h"

// The sale and the rental document, which the tests run from one data table.
enum class Twin { Verkauf, Vermietung };
Q_DECLARE_METATYPE(Twin)

// One in-process run of the calculator with all its document types. Besides the cost presets of
// BaukostenRun the sections VERKAUF and VERMIETUNG hold short lists: interest rates (sale 5,0 %,
// 6,5 % and 8,0 %; rental 6,0 %, 6,5 % and 8,0 %), equity rates 3,0 %, 4,0 % and 5,0 %, the shares
// 0, 5, 30, 40, 60 and 100 % and the use types "- keine -" (no usage name), "Einfamilienhaus",
// "Wohnen", "Büro" and the free one. The rental maintenance preset is 12 per m².
class ErtragRun : public BaukostenRun
{
public:
    static RmvIniFixture ini()
    {
        RmvIniFixture ini = BaukostenRun::ini();
        ini.set("VERMIETUNG", "instandhaltungdata", "|12|");
        for (const Twin twin : {Twin::Verkauf, Twin::Vermietung}) {
            const QByteArray section = twin == Twin::Verkauf ? "VERKAUF" : "VERMIETUNG";
            if (twin == Twin::Verkauf) {
                ini.set(section, "zs", "|5,0 %||6,5 %||8,0 %|").set(section, "zsdata", "|50||65||80|");
                ini.set(section, "zsdefault", "6,5");
            } else {
                ini.set(section, "zs", "|6,0 %||6,5 %||8,0 %|").set(section, "zsdata", "|60||65||80|");
                ini.set(section, "zsdefault", "8,0 %");
            }
            ini.set(section, "ekzinssatz", "|3,0 %||4,0 %||5,0 %|").set(section, "ekzinssatzdata", "|30||40||50|");
            ini.set(section, "ekzinssatzdefault", "4,0 %");
            ini.set(section, "anteildefault", "0 %").set(section, "nutztypdefault", "- keine -");
            ini.set(section, "anteil", "|0 %||5 %||30 %||40 %||60 %||100 %|");
            ini.set(section, "anteildata", "|0||5||30||40||60||100|");
            ini.set(section, "nutztyp", "|- keine -||Einfamilienhaus||Wohnen||Büro||Joker{}|");
            ini.set(section, "nutztypdata", "|||Einfamilienhaus||Wohnen||Büro||Joker{}|");
        }
        return ini;
    }

    explicit ErtragRun(const RmvIniFixture &fixture = ini(), Registry registry = Registry::Fresh)
        : BaukostenRun(fixture, registry)
    {
    }

    static UINT NewCommand(Twin twin) { return twin == Twin::Verkauf ? ID_FILE_NEW_VERKAUF : ID_FILE_NEW_VERMIETUNG; }
    static QString Extension(Twin twin) { return twin == Twin::Verkauf ? ".rvk" : ".rvm"; }
    static QString PricePrompt(Twin twin) { return twin == Twin::Verkauf ? "Preis" : "Miete"; }

    QList<CDocument *> &Family(Twin twin) const
    {
        return twin == Twin::Verkauf ? app->m_listVerkaufDocs : app->m_listVermietungDocs;
    }

    // A new document whose take-over question is answered "Nein".
    CErtragDoc *NewErtrag(Twin twin)
    {
        dialogs.answer(QMessageBox::No);
        return MakeErtrag(twin);
    }

    // A new document; the dialogs are the caller's to answer.
    CErtragDoc *MakeErtrag(Twin twin)
    {
        const int before = Family(twin).size();
        Frame()->SendMessage(WM_COMMAND, NewCommand(twin));
        if (Family(twin).size() == before)
            return nullptr;
        return static_cast<CErtragDoc *>(Family(twin).last());
    }

    CErtragDoc *OpenErtrag(const QString &path) { return dynamic_cast<CErtragDoc *>(app->OpenDocumentFile(path)); }

    // R4's cost example, entered in a cost window, saved to `path` and closed.
    void SaveCostExample(const QString &path, const QString &useTypeA = QStringLiteral("Einfamilienhaus"))
    {
        CBaukostenDoc *cost = NewDocument();
        FillExample(cost);
        Pick(cost, IDC_NUTZTYP_A, useTypeA);
        SetText(cost, IDC_PROJEKT, QStringLiteral("Neubau"));
        SetText(cost, IDC_ORT, QStringLiteral("Köln"));
        if (!cost->DoSave(path))
            qFatal("cannot save %s", qPrintable(path));
        cost->OnCloseDocument();
        settle();
    }

    using BaukostenRun::Form;
    using BaukostenRun::Result;

    static CErtragInputView *Form(CErtragDoc *document)
    {
        return static_cast<CErtragInputView *>(document->m_pInputView);
    }

    static CErtragOutputView *Result(CErtragDoc *document)
    {
        return static_cast<CErtragOutputView *>(document->m_pOutputView);
    }

    static QString Shown(CRamveroDoc *document, UINT id)
    {
        return static_cast<CRamveroInputView *>(document->m_pInputView)->GetItemText(id).ToQString();
    }

    // The sale example of the calculation, entered in the form: total cost 1,000,000, equity
    // 200,000, interest 6,5 %, equity interest 4,0 %, 500 m² HNF, all of it "Wohnen" at `price`.
    static void FillExample(CErtragDoc *document, double price)
    {
        SetNumber(document, IDC_GESAMTKOSTEN, 1000000);
        SetNumber(document, IDC_EIGENKAPITAL, 200000);
        Pick(document, IDC_ZINSSATZ, QStringLiteral("6,5 %"));
        Pick(document, IDC_EK_ZINSSATZ, QStringLiteral("4,0 %"));
        SetNumber(document, IDC_ERTRAG_HAUPTNUTZFLAECHE, 500);
        Pick(document, IDC_NUTZTYP_A, QStringLiteral("Wohnen"));
        Pick(document, IDC_ANTEIL_A, QStringLiteral("100 %"));
        SetNumber(document, IDC_ERTRAG_PREIS_A, price);
    }

    // The texts the result page draws on the screen, in drawing order.
    static QStringList ResultTexts(CErtragDoc *document)
    {
        CRecordingDC dc(RecordingDevice::screen());
        CErtragOutputView *view = Result(document);
        view->OnPrepareDC(&dc);
        view->OnDraw(&dc);
        return dc.texts();
    }

    using BaukostenRun::FillExample;
};
