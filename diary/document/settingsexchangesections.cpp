/*
 * Holds the fixed part of the layout as two tables and finds a section in them by its token. The
 * reader takes one line of the file for each value of the section found, in table order, and
 * stores what it converts under that value's key. Position alone ties a line to its setting, so
 * adding, removing or reordering values changes how existing files are read.
 */
#include "diary/document/settingsexchangesections.h"

namespace {

using ExchangeLine = SettingsExchangeValue;

} // namespace

// Reading uses a value's key and kind, not its fallback: under "$VLX$NumberOfBackups" a line "7"
// is stored as 7, and an empty line as 0 rather than 4. A Language line is the one kind that can
// leave its setting untouched; an empty Date line stores a null date.
const QVector<SettingsExchangeSection> &settingsExchangeLeadingSections()
{
    // Built once, on the first call, and kept until the program ends, so references and pointers
    // into it stay valid. A value given by its key alone is Text with an invalid fallback.
    static const QVector<SettingsExchangeSection> sections = {
        {QStringLiteral("$VLX$TOK_ExportCompanylistSettings"), {{QStringLiteral("exportoptions_companylist")}}},
        {QStringLiteral("$VLX$TOK_PrintoutTableSettings"),
         {{QStringLiteral("MangelPrintDialog/Current Report")},
          {QStringLiteral("MangelPrintDialog/Selected Firma")},
          {QStringLiteral("MangelPrintDialog/Anonymous")},
          {QStringLiteral("MangelPrintDialog/Sort By Date")},
          {QStringLiteral("MangelPrintDialog/Sort Ascending")},
          {QStringLiteral("MangelPrintDialog/dateFilter")},
          {QStringLiteral("MangelPrintDialog/fromDate"), ExchangeLine::Date},
          {QStringLiteral("MangelPrintDialog/toDate"), ExchangeLine::Date}}},
        {QStringLiteral("$VLX$TOK_SelectedCompanies"),
         {{QStringLiteral("MangelPrintDialog/Firms"), ExchangeLine::List}}},
        {QStringLiteral("$VLX$NumberOfBackups"), {{QStringLiteral("file/NumberOfBackups"), ExchangeLine::Integer, 4}}},
        {QStringLiteral("$VLX$FileSize4Warning"), {{QStringLiteral("file/FileSize"), ExchangeLine::Integer, 100}}},
        {QStringLiteral("$VLX$ImageSize"), {{QStringLiteral("foto/imagesize"), ExchangeLine::Integer, 600}}},
        {QStringLiteral("$VLX$TipSetting"),
         {{QStringLiteral("tips/showTipsOnStart"), ExchangeLine::Boolean},
          {QStringLiteral("tips/lastShownTip"), ExchangeLine::Integer, -1}}},
        {QStringLiteral("$VLX$TOK_PhotoalbumUploadSettings"),
         {{QStringLiteral("PhotoAlbumUploadDialog/Layout-Index"), ExchangeLine::Text, QStringLiteral("0")},
          {QStringLiteral("PhotoAlbumUploadDialog/Layout")},
          {QStringLiteral("PhotoAlbumUploadDialog/Host")},
          {QStringLiteral("PhotoAlbumUploadDialog/User-ID")},
          {QStringLiteral("PhotoAlbumUploadDialog/Filename")}}},
        {QStringLiteral("$VLX$Language"), {{QStringLiteral("language"), ExchangeLine::Language}}},
        {QStringLiteral("$VLX$PrintSettings"),
         {{QStringLiteral("Printout/Kopfzeile"), ExchangeLine::Text, QStringLiteral("Arial, 10,-1,5,75,0,0,0,0,0")},
          {QStringLiteral("Printout/Überschriften"), ExchangeLine::Text, QStringLiteral("Arial,17,-1,5,75,0,0,0,0,0")},
          {QStringLiteral("Printout/Normaltext"), ExchangeLine::Text, QStringLiteral("Arial,9,-1,5,50,0,0,0,0,0")},
          {QStringLiteral("Printout/Fußzeile"), ExchangeLine::Text, QStringLiteral("Arial, 7,-1,5,50,0,0,0,0,0")},
          {QStringLiteral("Printout/Left Margin"), ExchangeLine::Integer, 20},
          {QStringLiteral("Printout/Right Margin"), ExchangeLine::Integer, 15},
          {QStringLiteral("Printout/Top Margin"), ExchangeLine::Integer, 10},
          {QStringLiteral("Printout/Bottom Margin"), ExchangeLine::Integer, 15}}},
    };
    return sections;
}

// Kept apart from the leading sections because the reader also compares tokens with this one to
// set hasCompanyFormats().
const SettingsExchangeSection &settingsExchangeCompanyFormatSection()
{
    // Eleven lines follow the token: five for format1, then six for format2, each with its fields
    // before its bracket flags. The seventh line is thus format2Field2.
    static const SettingsExchangeSection section = {
        QStringLiteral("$VLX$TOK_CompanyFormatSettings"),
        {{QStringLiteral("CompanyOutputFormats/format1Field1"), ExchangeLine::Text, QStringLiteral("empty")},
         {QStringLiteral("CompanyOutputFormats/format1Field2"), ExchangeLine::Text, QStringLiteral("company")},
         {QStringLiteral("CompanyOutputFormats/format1Field3"), ExchangeLine::Text, QStringLiteral("type")},
         {QStringLiteral("CompanyOutputFormats/format1Field2InBrackets"), ExchangeLine::Boolean},
         {QStringLiteral("CompanyOutputFormats/format1Field3InBrackets"), ExchangeLine::Boolean},
         {QStringLiteral("CompanyOutputFormats/format2Field1"), ExchangeLine::Text, QStringLiteral("empty")},
         {QStringLiteral("CompanyOutputFormats/format2Field2"), ExchangeLine::Text, QStringLiteral("lastname")},
         {QStringLiteral("CompanyOutputFormats/format2Field3"), ExchangeLine::Text, QStringLiteral("company")},
         {QStringLiteral("CompanyOutputFormats/format2Field4"), ExchangeLine::Text, QStringLiteral("type")},
         {QStringLiteral("CompanyOutputFormats/format2Field3InBrackets"), ExchangeLine::Boolean},
         {QStringLiteral("CompanyOutputFormats/format2Field4InBrackets"), ExchangeLine::Boolean}}};
    return section;
}

// The match is exact, so the caller trims the token first. The result points into the static
// tables and is not to be deleted.
const SettingsExchangeSection *settingsExchangeSection(const QString &token)
{
    for (const SettingsExchangeSection &section : settingsExchangeLeadingSections()) {
        if (section.token == token)
            return &section;
    }
    // Bound by reference: the address of a local copy would dangle after the return.
    const SettingsExchangeSection &companyFormats = settingsExchangeCompanyFormatSection();
    return companyFormats.token == token ? &companyFormats : nullptr;
}
