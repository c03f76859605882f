// The daily reports of task.entry_ids: head with number and date, the report's texts and a weather table.

(function () {
    var entries = document.modelEntryAll();
    var sections = [["progress", tr("Leistungsstand")],
                    ["deficiencies", tr("Mängel")],
                    ["tests", tr("Prüfungen und Messungen")],
                    ["interventions", tr("Eingriffe in Tragwerke")],
                    ["special_incidents", tr("Besondere Vorkommnisse")],
                    ["notice", tr("Notizen")]];

    for (var i = 0; i < task.entry_ids.length; ++i) {
        var id = task.entry_ids[i];
        if (entries.rowById(id) < 0)
            continue;
        var output = startPrintout(tr("Bautagesbericht Nr. %1").replace("%1", valueText(entries.dataById(id, "number"))));

        var head = startTable(output, [30, 70]);
        addTableRow(head, "f2b", [tr("Datum"), dateText(entries.dataById(id, "inspection_date"))]);
        addTableRow(head, "f2", [tr("Wetter"), [valueText(entries.dataById(id, "env_weather1")),
                                               valueText(entries.dataById(id, "env_weather2")),
                                               valueText(entries.dataById(id, "env_weather3"))].join(" ")]);
        addTableRow(head, "f2", [tr("Temperatur"), entries.dataById(id, "env_temperature")]);
        output.createNewSpace();

        for (var s = 0; s < sections.length; ++s)
            addSection(output, sections[s][1], entries.dataById(id, sections[s][0]));
    }
})();
