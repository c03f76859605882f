/*
 * Keeps the suggestion lists in QSettings below completer_<language number>/category/field and
 * seeds that group from a built-in German table run through the translator. A list's entries,
 * regIdx, enabled and columnID lie in its field group, while tableID lies one level up in the
 * category. The group name comes from the top-level key "language", so functions that derive it
 * need settings with no group open; on settings handed in they close the groups they opened.
 * Writing a whole list also raises the shared flag completerListsModified.
 */
#include "diary/document/completerlists.h"

#include "diary/document/settingsarrays.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSettings>

#include <initializer_list>

// Raised by writeList() and storeCompleterList(). writeCompleterValues() leaves it alone, so
// entries written through that function directly do not count as a change.
bool completerListsModified = false;

namespace {

// Group name for the one list of a category without fields. readCompleterLists() finds lists as
// child groups of their category, so such a list needs a group too. Changing the word would orphan
// lists already stored under it.
const QString SimpleField = QStringLiteral("simple");

// The texts are source texts that translated() looks up when the lists are written. The stored
// group names therefore depend on the translator installed at that moment.
struct FactoryList {
    // Stored as regIdx, the value that readers otherwise take from their defaultListIndex.
    int listIndex;
    const char *category;
    const char *field; // null for the category's single list
    // Refers to its strings without owning them; the arrays behind it live as long as the static
    // table FactoryLists.
    std::initializer_list<const char *> entries;
};

// Translated in the context of the list editor, so that a translated program starts with translated lists.
const FactoryList FactoryLists[] = {
    {0, QT_TRANSLATE_NOOP("CompleterEditor", "Witterung Bewölkung"), nullptr,
     {QT_TRANSLATE_NOOP("CompleterEditor", "wolkenlos"), QT_TRANSLATE_NOOP("CompleterEditor", "heiter"),
      QT_TRANSLATE_NOOP("CompleterEditor", "wolkig"), QT_TRANSLATE_NOOP("CompleterEditor", "stark bewölkt"),
      QT_TRANSLATE_NOOP("CompleterEditor", "bedeckt")}},
    {0, QT_TRANSLATE_NOOP("CompleterEditor", "Witterung Niederschlag"), nullptr,
     {QT_TRANSLATE_NOOP("CompleterEditor", "trocken"), QT_TRANSLATE_NOOP("CompleterEditor", "Niesel"),
      QT_TRANSLATE_NOOP("CompleterEditor", "Regen"), QT_TRANSLATE_NOOP("CompleterEditor", "Schauer"),
      QT_TRANSLATE_NOOP("CompleterEditor", "Hagel"), QT_TRANSLATE_NOOP("CompleterEditor", "Schnee"),
      QT_TRANSLATE_NOOP("CompleterEditor", "Gewitter"), QT_TRANSLATE_NOOP("CompleterEditor", "Nebel")}},
    {0, QT_TRANSLATE_NOOP("CompleterEditor", "Witterung Wind"), nullptr,
     {QT_TRANSLATE_NOOP("CompleterEditor", "windstill"), QT_TRANSLATE_NOOP("CompleterEditor", "windig"),
      QT_TRANSLATE_NOOP("CompleterEditor", "böig"), QT_TRANSLATE_NOOP("CompleterEditor", "stürmisch")}},
    {5, QT_TRANSLATE_NOOP("CompleterEditor", "Baustoffe"), QT_TRANSLATE_NOOP("CompleterEditor", "Baustoff"),
     {QT_TRANSLATE_NOOP("CompleterEditor", "Beispiel \"Beton\":"),
      QT_TRANSLATE_NOOP("CompleterEditor", "Zement, Zuschläge, Zusatzmittel, Zusatzstoffe"),
      QT_TRANSLATE_NOOP("CompleterEditor", "Baustellenbeton..., mit Zuschlag..., Zusätze..., Zementgehalt..."),
      QT_TRANSLATE_NOOP("CompleterEditor", "Transportbeton..., Betonsortenverzeichnis..., Fahrzeugvz..."),
      QT_TRANSLATE_NOOP("CompleterEditor", "Betonfertigteile..., Bauteil..., Bauabschnitt..."),
      QT_TRANSLATE_NOOP("CompleterEditor", "Betonstahl..., Sorte...")}},
    {5, QT_TRANSLATE_NOOP("CompleterEditor", "Baustoffe"), QT_TRANSLATE_NOOP("CompleterEditor", "Vorgang"),
     {QT_TRANSLATE_NOOP("CompleterEditor", "geliefert"), QT_TRANSLATE_NOOP("CompleterEditor", "gelagert"),
      QT_TRANSLATE_NOOP("CompleterEditor", "eingebaut")}},
    {5, QT_TRANSLATE_NOOP("CompleterEditor", "Baustoffe"), QT_TRANSLATE_NOOP("CompleterEditor", "Memo"),
     {QT_TRANSLATE_NOOP("CompleterEditor", "Lieferschein-Nr.:"), QT_TRANSLATE_NOOP("CompleterEditor", "Chargen-Nr.:"),
      QT_TRANSLATE_NOOP("CompleterEditor", "Lagerplatz:"), QT_TRANSLATE_NOOP("CompleterEditor", "Einbauort:")}},
    {5, QT_TRANSLATE_NOOP("CompleterEditor", "Baustoffe"), QT_TRANSLATE_NOOP("CompleterEditor", "Einheit"),
     {QT_TRANSLATE_NOOP("CompleterEditor", "m"), QT_TRANSLATE_NOOP("CompleterEditor", "m²"),
      QT_TRANSLATE_NOOP("CompleterEditor", "m³"), QT_TRANSLATE_NOOP("CompleterEditor", "kg"),
      QT_TRANSLATE_NOOP("CompleterEditor", "t")}},
    {4, QT_TRANSLATE_NOOP("CompleterEditor", "Baumaßnahmen"), QT_TRANSLATE_NOOP("CompleterEditor", "Beschreibung"),
     {QT_TRANSLATE_NOOP("CompleterEditor", "Beispiel \"Beton\":"),
      QT_TRANSLATE_NOOP("CompleterEditor", "Beton einbringen, Betontemp., LuftTemp., Witterung..."),
      QT_TRANSLATE_NOOP("CompleterEditor", "Ausschal-Arbeiten..."),
      QT_TRANSLATE_NOOP("CompleterEditor", "Nachbehandlung, Methode, Dauer..."),
      QT_TRANSLATE_NOOP("CompleterEditor", "Betonprobekörper..., Bezeichnung..., Bauteil..., Prüfergebnis..."),
      QT_TRANSLATE_NOOP("CompleterEditor", "Frischbetonuntersuchung..., "),
      QT_TRANSLATE_NOOP("CompleterEditor", "Tragwerk-Eingriffe")}},
    {1, QT_TRANSLATE_NOOP("CompleterEditor", "Zeiterfassung"), QT_TRANSLATE_NOOP("CompleterEditor", "Personen"),
     {QT_TRANSLATE_NOOP("CompleterEditor", "Personen"), QT_TRANSLATE_NOOP("CompleterEditor", "Bauleiter"),
      QT_TRANSLATE_NOOP("CompleterEditor", "Polier/e"), QT_TRANSLATE_NOOP("CompleterEditor", "Vorarbeiter"),
      QT_TRANSLATE_NOOP("CompleterEditor", "Facharbeiter"), QT_TRANSLATE_NOOP("CompleterEditor", "Helfer")}},
};

// A null field becomes an empty string, which writeList() turns into SimpleField. A text without a
// translation comes back as the German source text.
QString translated(const char *text)
{
    return text ? QCoreApplication::translate("CompleterEditor", text) : QString();
}

// Reads category/field below the settings' current group, the language group.
CompleterList readList(QSettings &settings, const QString &category, const QString &field, int defaultListIndex)
{
    CompleterList list;
    list.category = category;
    list.field = field;
    settings.beginGroup(category);
    // Read before the field group opens, because the lists of one category share this number.
    list.tableId = settings.value(QStringLiteral("tableID"), -1).toInt();
    settings.beginGroup(field);
    list.enabled = settings.value(QStringLiteral("enabled"), true).toBool();
    list.regIdx = settings.value(QStringLiteral("regIdx"), defaultListIndex).toInt();
    list.columnId = settings.value(QStringLiteral("columnID"), -1).toInt();
    const int count = beginReadPresentArray(settings, QStringLiteral("values"));
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        const QString entry = settings.value(QStringLiteral("centry")).toString();
        // Simplifying serves the test only: an entry of blanks is dropped, while " Beton " is kept
        // with its blanks.
        if (!entry.simplified().isEmpty())
            list.values << entry;
    }
    settings.endArray();
    settings.endGroup();
    settings.endGroup();
    return list;
}

} // namespace

int languageNumber()
{
    return languageNumber(QSettings());
}

// The default is not stored here, so until a language is set the group in use follows the system
// locale. A stored text that is no number gives 0.
int languageNumber(const QSettings &settings)
{
    return settings.value(QStringLiteral("language"), firstStartLanguage()).toInt();
}

int firstStartLanguage()
{
    // The languages the program has dictionaries, translations or a setting for.
    static const QLocale::Language programLanguages[] = {QLocale::German,   QLocale::English, QLocale::Spanish,
                                                         QLocale::Greek,    QLocale::Romanian, QLocale::Russian,
                                                         QLocale::Finnish};
    // The country plays no part: Austrian German gives German. A French system gives German too,
    // through the fallback below.
    const QLocale::Language system = QLocale::system().language();
    for (QLocale::Language language : programLanguages) {
        if (language == system)
            return system;
    }
    return QLocale::German;
}

QString completerGroupName(const QSettings &settings)
{
    return QStringLiteral("completer_%1").arg(languageNumber(settings));
}

// QSettings counts array keys from 1, so i = 0 lands in values/1/centry. Writing two entries over
// five sets the size to 2 and leaves keys 3 to 5 in place. An empty list still stores its size, 0.
void writeCompleterValues(QSettings &settings, const QStringList &values)
{
    settings.beginWriteArray(QStringLiteral("values"), values.size());
    for (int i = 0; i < values.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("centry"), values.at(i));
    }
    settings.endArray();
}

namespace {

// Touches only regIdx and the entries, so a list that already exists keeps its enabled, columnID
// and tableID.
void writeList(QSettings &settings, int listIndex, const QString &category, const QString &field,
               const QStringList &values)
{
    // The name is worked out before the group opens; inside a group, "language" would be looked up
    // below that group and missed.
    settings.beginGroup(completerGroupName(settings));
    settings.beginGroup(category);
    settings.beginGroup(field.isEmpty() ? SimpleField : field);
    settings.setValue(QStringLiteral("regIdx"), listIndex);
    writeCompleterValues(settings, values);
    settings.endGroup();
    settings.endGroup();
    settings.endGroup();
    completerListsModified = true;
}

} // namespace

void writeCompleterList(int listIndex, const QString &category, const QString &field, const QStringList &values)
{
    QSettings settings;
    writeList(settings, listIndex, category, field, values);
}

void initCompleterDefaults(bool onlyIfMissing)
{
    // All factory lists, several dozen, reach the settings file in one write.
    QSettings settings;
    initCompleterDefaults(settings, onlyIfMissing);
}

void initCompleterDefaults(QSettings &settings, bool onlyIfMissing)
{
    const QString group = completerGroupName(settings);
    // Checked per language, so a newly chosen language gets its own factory lists beside those of
    // the old one. A single list written earlier already makes the group exist and keeps the
    // factory lists out.
    if (onlyIfMissing && settings.childGroups().contains(group))
        return;
    // Takes the user's own lists and the stored table and column numbers with it; the factory
    // lists then read back as enabled, with -1 for both numbers.
    settings.remove(group);
    settings.setValue(QStringLiteral("init"), 1);
    for (const FactoryList &list : FactoryLists) {
        QStringList entries;
        for (const char *entry : list.entries)
            entries << translated(entry);
        // Leaves settings at their top level again, which the next round needs to derive the group
        // name.
        writeList(settings, list.listIndex, translated(list.category), translated(list.field), entries);
    }
}

CompleterList readCompleterList(const QString &category, const QString &field, int defaultListIndex)
{
    QSettings settings;
    return readCompleterList(settings, category, field, defaultListIndex);
}

CompleterList readCompleterList(QSettings &settings, const QString &category, const QString &field,
                                int defaultListIndex)
{
    settings.beginGroup(completerGroupName(settings));
    const CompleterList list = readList(settings, category, field.isEmpty() ? SimpleField : field, defaultListIndex);
    settings.endGroup();
    return list;
}

void storeCompleterList(QSettings &settings, const CompleterList &list)
{
    settings.beginGroup(completerGroupName(settings));
    settings.beginGroup(list.category);
    // Belongs to the category: storing one list changes the number for its sibling lists as well.
    settings.setValue(QStringLiteral("tableID"), list.tableId);
    settings.beginGroup(list.field.isEmpty() ? SimpleField : list.field);
    settings.setValue(QStringLiteral("enabled"), list.enabled);
    settings.setValue(QStringLiteral("regIdx"), list.regIdx);
    settings.setValue(QStringLiteral("columnID"), list.columnId);
    // A shorter list must not leave the entries dropped in the popup behind its count.
    settings.remove(QStringLiteral("values"));
    writeCompleterValues(settings, list.values);
    settings.endGroup();
    settings.endGroup();
    settings.endGroup();
    completerListsModified = true;
}

QList<CompleterList> readCompleterLists()
{
    QList<CompleterList> lists;
    QSettings settings;
    settings.beginGroup(completerGroupName(settings));
    const QStringList categories = settings.childGroups();
    for (const QString &category : categories) {
        // Opened only to list the fields and closed again, because readList() opens the category
        // itself. tableID is a key, not a group, so it does not turn up among the fields.
        settings.beginGroup(category);
        const QStringList fields = settings.childGroups();
        settings.endGroup();
        // The field is the stored group name, "simple" for a single list, so storeCompleterList()
        // puts a list read here back in the same place. A list without regIdx gets 0.
        for (const QString &field : fields)
            lists << readList(settings, category, field, 0);
    }
    return lists;
}
