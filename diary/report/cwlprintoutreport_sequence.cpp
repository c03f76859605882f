// The page sequence of one report: the sections in their groups, then the photo pages.

#include "diary/report/cwlprintoutreport.h"

#include "diary/printing/cwltexts.h"

#include <QLocale>
#include <QPainter>
#include <QRegularExpression>

namespace {

// Chooses the print method in printSections; the section's columnCount has to cover the columns
// that method takes.
enum class Layout { OneColumn, TwoColumns, ThreeColumns, FourColumns, ColumnRows };

// Fills the section's column lists and the title additions after the heading.
using SectionReader = void (*)(CWlPrintoutReport &report, int entryId, QList<CWlTextColumn> &columns,
                               QStringList &additions);

// One line of the table below. heading and photoNote are text numbers for CWlTexts, and a null
// printFlag means that the section is not left out by a flag.
struct Section {
    // Sections of one group stand next to each other in the table; a change of number marks the
    // place for a rule.
    int group;
    int heading;
    int photoType; // the photos that add the note, 0 for none
    int photoNote;
    Layout layout;
    // readEntryContent creates this many empty columns before read runs, so read may not index
    // beyond them.
    int columnCount;
    // Passed on as the mode of printTwoColumnSection; the other layouts ignore it.
    int widthMode;
    // Shares of the width for ThreeColumns, adding up to 1. They apply when none of the three
    // columns is empty.
    double ratios[3];
    bool (CWlPrintoutReport::*printFlag)(int entryId); // the section is left out when it answers false
    SectionReader read;
};

// Fills four columns and adds up to two lines to the title, the persons before the hours. Sums of
// zero add nothing.
void readWorkforce(CWlPrintoutReport &report, int entryId, QList<CWlTextColumn> &c, QStringList &additions)
{
    double hours = 0.0;
    const int persons = report.get_workforce(entryId, c[0], c[1], c[2], c[3], hours);
    const CWlTexts *texts = CWlTexts::instance();
    if (persons > 0)
        additions << texts->text(8).replace(QLatin1String("%1"), QString::number(persons));
    // The hours are written with two decimals in the default locale, so 7.5 becomes 7.50 or 7,50.
    if (hours > 0.0)
        additions << texts->text(49).replace(QLatin1String("%1"), QLocale().toString(hours, 'f', 2));
}

// Both sums go into a single addition, on lines of their own; a sum of zero is left out, and if
// both are zero the title gets no addition.
void readEquipment(CWlPrintoutReport &report, int entryId, QList<CWlTextColumn> &c, QStringList &additions)
{
    int operating = 0;
    int downtime = 0;
    report.get_equipment(entryId, c[0], c[1], c[2], operating, downtime);
    const CWlTexts *texts = CWlTexts::instance();
    QString sums;
    if (operating > 0)
        sums = texts->text(64) + CWlPrintoutReport::durationText(operating);
    if (downtime > 0) {
        if (!sums.isEmpty())
            sums += QLatin1Char('\n');
        sums += texts->text(65) + CWlPrintoutReport::durationText(downtime);
    }
    if (!sums.isEmpty())
        additions << sums;
}

// The order here is the print order, and a section's index is also its index in
// m_content.sections. titleColumnWidth measures the headings of the whole table, so a new entry
// can widen the title column of each report.
const Section Sections[] = {
    {1, 0, 0, 0, Layout::OneColumn, 1, 0, {}, nullptr,
     [](CWlPrintoutReport &r, int id, QList<CWlTextColumn> &c, QStringList &) { r.get_weather(id, c[0]); }},
    {2, 6, 0, 0, Layout::TwoColumns, 2, 0, {}, nullptr,
     [](CWlPrintoutReport &r, int id, QList<CWlTextColumn> &c, QStringList &) {
         r.get_attendee(id, c[0], c[1]);
     }},
    {2, 7, 0, 0, Layout::FourColumns, 4, 0, {}, nullptr, readWorkforce},
    {3, 9, 1, 10, Layout::OneColumn, 1, 0, {}, nullptr,
     [](CWlPrintoutReport &r, int id, QList<CWlTextColumn> &c, QStringList &) { r.get_progress(id, c[0]); }},
    {3, 13, 0, 0, Layout::TwoColumns, 2, 0, {}, nullptr,
     [](CWlPrintoutReport &r, int id, QList<CWlTextColumn> &c, QStringList &) {
         r.get_acceptance(id, c[0], c[1]);
     }},
    {3, 24, 0, 0, Layout::OneColumn, 1, 0, {}, nullptr,
     [](CWlPrintoutReport &r, int id, QList<CWlTextColumn> &c, QStringList &) { r.get_incidents(id, c[0]); }},
    {4, 21, 0, 0, Layout::TwoColumns, 2, 2, {}, nullptr,
     [](CWlPrintoutReport &r, int id, QList<CWlTextColumn> &c, QStringList &) {
         // Width mode 2 fits the right column to its widest cell and leaves the rest to the left
         // one.
         r.get_measures(id, c[0], c[1]);
     }},
    {4, 18, 0, 0, Layout::TwoColumns, 2, 0, {}, nullptr,
     [](CWlPrintoutReport &r, int id, QList<CWlTextColumn> &c, QStringList &) {
         r.get_tasks(id, 1, c[0], c[1]);
     }},
    {4, 23, 0, 0, Layout::OneColumn, 1, 0, {}, nullptr,
     [](CWlPrintoutReport &r, int id, QList<CWlTextColumn> &c, QStringList &) {
         r.get_interventions(id, c[0]);
     }},
    {5, 15, 2, 17, Layout::ThreeColumns, 3, 0, {0.2, 0.6, 0.2}, nullptr,
     [](CWlPrintoutReport &r, int id, QList<CWlTextColumn> &c, QStringList &) {
         // The photo note of this section depends on the same photo type as that of the next one,
         // so when such photos exist both titles carry it.
         r.get_defects(id, c[0], c[1], c[2]);
     }},
    {5, 16, 2, 17, Layout::OneColumn, 1, 0, {}, nullptr,
     [](CWlPrintoutReport &r, int id, QList<CWlTextColumn> &c, QStringList &) {
         r.get_anonymous_defects(id, c[0]);
     }},
    {5, 11, 0, 0, Layout::ThreeColumns, 3, 0, {0.2, 0.6, 0.2}, nullptr,
     [](CWlPrintoutReport &r, int id, QList<CWlTextColumn> &c, QStringList &) {
         r.get_advantage(id, c[0], c[1], c[2]);
     }},
    {5, 12, 3, 10, Layout::ThreeColumns, 3, 0, {0.2, 0.6, 0.2}, nullptr,
     [](CWlPrintoutReport &r, int id, QList<CWlTextColumn> &c, QStringList &) {
         r.get_invalidities(id, c[0], c[1], c[2]);
     }},
    {5, 48, 0, 0, Layout::TwoColumns, 2, 1, {}, nullptr,
     [](CWlPrintoutReport &r, int id, QList<CWlTextColumn> &c, QStringList &) {
         // Width mode 1 fits the left column to its widest cell, the reverse of mode 2 above.
         r.get_concerns(id, c[0], c[1]);
     }},
    {6, 19, 0, 0, Layout::TwoColumns, 2, 0, {}, nullptr,
     [](CWlPrintoutReport &r, int id, QList<CWlTextColumn> &c, QStringList &) {
         r.get_tasks(id, 2, c[0], c[1]);
     }},
    {6, 22, 0, 0, Layout::OneColumn, 1, 0, {}, nullptr,
     [](CWlPrintoutReport &r, int id, QList<CWlTextColumn> &c, QStringList &) { r.get_tests(id, c[0]); }},
    {6, 47, 0, 0, Layout::ThreeColumns, 3, 0, {0.42, 0.42, 0.16},
     &CWlPrintoutReport::get_printStatus4TelephoneNotice,
     [](CWlPrintoutReport &r, int id, QList<CWlTextColumn> &c, QStringList &) {
         // Runs only if the print flag method above answers true; otherwise the section keeps an
         // empty column list and is not printed.
         r.get_telephone_notice(id, c[0], c[1], c[2]);
     }},
    {6, 46, 0, 0, Layout::OneColumn, 1, 0, {}, &CWlPrintoutReport::get_printStatus4Notice,
     [](CWlPrintoutReport &r, int id, QList<CWlTextColumn> &c, QStringList &) { r.get_notice(id, c[0]); }},
    {7, 25, 0, 0, Layout::OneColumn, 1, 0, {}, nullptr,
     [](CWlPrintoutReport &r, int id, QList<CWlTextColumn> &c, QStringList &) { r.get_materials(id, c[0]); }},
    {7, 30, 0, 0, Layout::OneColumn, 1, 0, {}, nullptr,
     [](CWlPrintoutReport &r, int id, QList<CWlTextColumn> &c, QStringList &) { r.get_sample(id, c[0]); }},
    {8, 32, 0, 0, Layout::ThreeColumns, 3, 0, {0.15, 0.15, 0.7}, nullptr,
     [](CWlPrintoutReport &r, int id, QList<CWlTextColumn> &c, QStringList &) {
         r.get_documents(id, c[0], c[1], c[2]);
     }},
    {9, 58, 0, 0, Layout::ColumnRows, 3, 0, {}, nullptr, readEquipment},
};

// Has to equal the highest group in Sections, as printSections draws no rule after this group.
const int LastGroup = 9;

} // namespace

// Starts at a fifth of the content width, grows to the widest heading word in bold and stops at
// half. With a content width of 700 that is 140 at least; a word of 180 gives 180, and one of 400
// gives 350.
int CWlPrintoutReport::titleColumnWidth(QPainter *painter) const
{
    int width = int(contentWidth * 0.2);
    painter->save();
    painter->setFont(m_boldFont);
    for (const Section &section : Sections) {
        const QString heading = CWlTexts::instance()->text(section.heading);
        // Headings can wrap at spaces, so single words decide the width, not whole headings.
        for (const QString &word : heading.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            width = qMax(width, singleLineTextRect(painter, word).width());
    }
    painter->restore();
    // A longer word breaks inside the column.
    return qMin(width, contentWidth / 2);
}

// Runs once to measure and once to draw, told apart by m_drawing. A measuring run reads the entry
// afresh; a drawing run reads it only when the content held belongs to another entry. That way
// both passes lay out the same text and reach the same page breaks.
bool CWlPrintoutReport::printEntry(QPainter *painter)
{
    // The drawing pass of a report draws what its measuring pass read.
    if (!m_drawing || m_content.entryId != m_currentEntryId)
        readEntryContent();
    firstPage(painter);
    printSections(painter);
    printPhotoPages(painter, m_content.photos);
    if (m_drawing) {
        printFooter(painter);
        // Dropping the content after drawing makes a later drawing run read the entry again
        // instead of reusing old data.
        m_content = EntryContent();
    }
    return true;
}

// Collects what the entry prints before anything is laid out. The photos are read here too,
// because printSections looks up their types for the title notes.
void CWlPrintoutReport::readEntryContent()
{
    m_content = EntryContent();
    get_photo_idents(m_currentEntryId, m_content.photos);
    m_content.number = get_report_number();
    m_content.inspection = get_inspection_datime();
    for (const Section &section : Sections) {
        SectionContent content;
        // The flag is asked before the reader, so a section that is left out costs no reading.
        content.shown = !section.printFlag || (this->*section.printFlag)(m_currentEntryId);
        if (content.shown) {
            for (int k = 0; k < section.columnCount; ++k)
                content.columns << CWlTextColumn();
            section.read(*this, m_currentEntryId, content.columns, content.additions);
        }
        // Added for sections that are not shown as well, since printSections finds the content by
        // the index in the table.
        m_content.sections << content;
    }
    // Marks the content as belonging to this entry, which printEntry checks before it draws.
    m_content.entryId = m_currentEntryId;
}

// Prints the sections in table order and puts a rule after a group in which at least one was
// printed. Between sections it checks whether the user has stopped the report.
void CWlPrintoutReport::printSections(QPainter *painter)
{
    const CWlTexts *texts = CWlTexts::instance();
    m_groupPrinted = false;
    for (size_t i = 0; i < sizeof(Sections) / sizeof(Sections[0]) && !stoppedByUser(); ++i) {
        const Section &section = Sections[i];
        const SectionContent &content = m_content.sections.at(int(i));
        if (content.shown) {
            const QList<CWlTextColumn> &c = content.columns;
            const QString heading = texts->text(section.heading);
            // The note appears when the entry has photos of the section's type; a photoType of 0
            // rules it out before the lookup.
            const QString note = section.photoType != 0 && m_content.photos.contains(section.photoType)
                                     ? texts->text(section.photoNote)
                                     : QString();
            // The heading carries no font, so the title methods print it in their bold default,
            // while note and additions bring the small one.
            CWlTextCell title{CWlTextItem(heading)};
            if (!note.isEmpty())
                title << CWlTextItem(note, m_smallFont);
            for (const QString &addition : content.additions)
                title << CWlTextItem(addition, m_smallFont);

            bool printed = false;
            // The print methods report success differently: one and two columns with 1, three
            // columns with 0. The comparisons turn both into true for printed.
            switch (section.layout) {
            case Layout::OneColumn:
                printed = printOneColumnSection(painter, title, c[0]) > 0;
                break;
            case Layout::TwoColumns:
                printed = printTwoColumnSection(painter, title, c[0], c[1], section.widthMode) > 0;
                break;
            case Layout::ThreeColumns:
                printed = printThreeColumnSection(painter, title, c[0], c[1], c[2], section.ratios[0],
                                                  section.ratios[1], section.ratios[2])
                          == 0;
                break;
            case Layout::FourColumns:
                printed = printFourColumnSection(painter, title, c[0], c[1], c[2], c[3]);
                break;
            case Layout::ColumnRows:
                printed = printThreeColumnRows(painter, title, c[0], c[1], c[2]);
                break;
            }
            if (printed)
                m_groupPrinted = true;
        }
        // Outside the shown test on purpose of the rule: a group whose last section is left out
        // still ends here. Testing for the last index first keeps the look at the next section
        // inside the table.
        const bool groupEnds = i + 1 == sizeof(Sections) / sizeof(Sections[0]) || Sections[i + 1].group != section.group;
        // If group 2 prints just its second section, one rule follows it; if a group prints
        // nothing, no rule is drawn, so two rules do not follow each other.
        if (groupEnds && section.group < LastGroup && m_groupPrinted) {
            printRuleLine(painter);
            m_groupPrinted = false;
        }
    }
}
