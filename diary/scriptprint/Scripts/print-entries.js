// The daily reports of task.entry_ids, each whole: the head with number, date, times and weather, every text of the
// report and every table it holds, with the companies and persons named. A search preview shows each hit where it
// stands, since every searched value is printed.

(function () {
    var entries = document.modelEntryAll();
    var lists = [document.modelCompany1(), document.modelCompany2()];

    function isEmptyValue(value) {
        return value === null || value === undefined || trimmed(valueText(value)) === "";
    }

    // The texts that hold something, joined by sep.
    function joined(values, sep) {
        var kept = [];
        for (var i = 0; i < values.length; ++i) {
            if (!isEmptyValue(values[i]))
                kept.push(valueText(values[i]));
        }
        return kept.join(sep);
    }

    // A person or company by its id, with its type, company and name; empty for none.
    function companyText(id) {
        if (isEmptyValue(id) || Number(id) <= 0)
            return "";
        for (var l = 0; l < lists.length; ++l) {
            if (lists[l].rowById(id) >= 0)
                return joined([lists[l].dataById(id, "type"), lists[l].dataById(id, "company"),
                               lists[l].dataById(id, "firstname"), lists[l].dataById(id, "lastname")], " ");
        }
        return "";
    }

    // A time as the document stores it ("07:30:00"), shown as hours and minutes.
    function timeText(value) {
        var text = valueText(value);
        var parts = /^(\d{2}):(\d{2})/.exec(text);
        return parts === null ? text : parts[1] + ":" + parts[2];
    }

    function minutesText(value) {
        return isEmptyValue(value) ? "" : valueText(value) + " min";
    }

    function numberText(value) {
        return isEmptyValue(value) ? "" : valueText(value);
    }

    // A heading and a table of the model's rows: columns of [title, share in percent, cell(row)]; nothing for a
    // model without rows.
    function addRowTable(output, heading, model, columns) {
        var count = model.rowCount();
        if (count === 0)
            return;
        output.createSpace(print.flags.POSITION_LEFT, [print.flags.UNIT_PERCENT, 100], [MM, 3]);
        output.createNewSpace();
        output.createHeading("f3", "black", heading);
        output.createNewSpace();
        var widths = [];
        var titles = [];
        for (var c = 0; c < columns.length; ++c) {
            widths.push(columns[c][1]);
            titles.push(columns[c][0]);
        }
        var table = startTable(output, widths);
        addTableRow(table, "f2b", titles);
        for (var row = 0; row < count; ++row) {
            var cells = [];
            for (var k = 0; k < columns.length; ++k)
                cells.push(columns[k][2](row));
            addTableRow(table, "f2", cells);
        }
    }

    // The usual table of a description and the company it names.
    function addDescriptionTable(output, heading, model) {
        addRowTable(output, heading, model, [
            [tr("Beschreibung"), 65, function (row) { return model.data(row, "description"); }],
            [tr("Firma"), 35, function (row) { return companyText(model.data(row, "company_id")); }]]);
    }

    // A table with a date column, as delays, obstructions and defects have.
    function addDatedTable(output, heading, model) {
        addRowTable(output, heading, model, [
            [tr("Beschreibung"), 50, function (row) { return model.data(row, "description"); }],
            [tr("Firma"), 30, function (row) { return companyText(model.data(row, "company_id")); }],
            [tr("Datum"), 20, function (row) { return dateText(model.data(row, "date")); }]]);
    }

    for (var i = 0; i < task.entry_ids.length; ++i) {
        var id = task.entry_ids[i];
        if (entries.rowById(id) < 0)
            continue;
        var value = function (field) { return entries.dataById(id, field); };
        var output = startPrintout(tr("Bautagesbericht Nr. %1").replace("%1", valueText(value("number"))));

        var head = startTable(output, [30, 70]);
        addTableRow(head, "f2b", [tr("Datum"), dateText(value("inspection_date"))]);
        addTableRow(head, "f2", [tr("Baubegehung"), joined([timeText(value("inspection_time_from")),
                                                            timeText(value("inspection_time_to"))], " - ")]);
        addTableRow(head, "f2", [tr("Wetter"), joined([value("env_weather1"), value("env_weather2"),
                                                      value("env_weather3")], " ")]);
        addTableRow(head, "f2", [tr("Temperatur"), value("env_temperature")]);
        addTableRow(head, "f2", [tr("Luftfeuchtigkeit"), value("env_humidity")]);
        addTableRow(head, "f2", [tr("Uhrzeit"), timeText(value("env_time"))]);
        output.createNewSpace();

        var attendees = document.modelEntryAttendee(id);
        addRowTable(output, tr("Anwesende:"), attendees, [
            [tr("Firma"), 50, function (row) { return companyText(attendees.data(row, "company_id")); }],
            [tr("Bemerkung"), 50, function (row) { return attendees.data(row, "comment"); }]]);
        var workforce = document.modelEntryWorkforce(id);
        addRowTable(output, tr("Bau-Besetzung:"), workforce, [
            [tr("Firma"), 30, function (row) { return companyText(workforce.data(row, "company_id")); }],
            [tr("Personen"), 12, function (row) { return numberText(workforce.data(row, "person_count")); }],
            [tr("Art"), 22, function (row) { return workforce.data(row, "person_type"); }],
            [tr("Mannstunden"), 14, function (row) { return numberText(workforce.data(row, "man_hours")); }],
            [tr("Bemerkung"), 22, function (row) { return workforce.data(row, "comment"); }]]);

        addSection(output, tr("Leistungsstand:"), value("progress"));
        addDescriptionTable(output, tr("Abnahmen:"), document.modelEntryAcceptance(id));
        addSection(output, tr("M\u00e4ngel:"), value("deficiencies"));
        addDatedTable(output, tr("M\u00e4ngelliste"), document.modelEntryDfcy(id));
        addDatedTable(output, tr("Behinderungen:"), document.modelEntryObstruction(id));
        addDatedTable(output, tr("Verz\u00fcge:"), document.modelEntryDelay(id));
        addDescriptionTable(output, tr("Bedenkenanmeldungen:"), document.modelEntryConcern(id));
        addDescriptionTable(output, tr("Weisungen:"), document.modelEntryDirective(id));
        addDescriptionTable(output, tr("Zusatzleistungen:"), document.modelEntryAuxiliaryservice(id));

        var measures = document.modelEntryConstructionmeasure(id);
        addRowTable(output, tr("Wichtige Bauma\u00dfnahmen:"), measures, [
            [tr("Beschreibung"), 40, function (row) { return measures.data(row, "description"); }],
            [tr("Firma"), 25, function (row) { return companyText(measures.data(row, "company_id")); }],
            [tr("Ort"), 15, function (row) { return joined([measures.data(row, "location"),
                                                            measures.data(row, "kks")], " "); }],
            [tr("Zeit"), 20, function (row) { return joined([timeText(measures.data(row, "timefrom")),
                                                             timeText(measures.data(row, "timeto"))], " - "); }]]);
        addSection(output, tr("Pr\u00fcfungen / Messungen:"), value("tests"));
        addSection(output, tr("Eingriffe in Tragwerke:"), value("interventions"));
        addSection(output, tr("Besondere Vorkommnisse:"), value("special_incidents"));

        var materials = document.modelEntryConstructionmaterial(id);
        addRowTable(output, tr("Baustoffe:"), materials, [
            [tr("Baustoff"), 22, function (row) { return joined([materials.data(row, "material"),
                                                                 numberText(materials.data(row, "quantity")),
                                                                 materials.data(row, "unit")], " "); }],
            [tr("Firma"), 20, function (row) { return companyText(materials.data(row, "company_id")); }],
            [tr("Verarbeitung"), 20, function (row) {
                return joined([materials.data(row, "process"), materials.data(row, "workflow")], ", "); }],
            [tr("Bedingungen"), 22, function (row) {
                return joined([materials.data(row, "conditions"),
                               numberText(materials.data(row, "material_temperature")) === "" ? ""
                                   : numberText(materials.data(row, "material_temperature")) + " \u00b0C"], ", "); }],
            [tr("Notiz"), 16, function (row) { return joined([materials.data(row, "note"),
                                                              materials.data(row, "document")], " "); }]]);
        if (value("construction_material_sample"))
            addSection(output, tr("Probek\u00f6rper:"),
                       tr("Es wurden Probek\u00f6rper hergestellt. Siehe hierzu anliegendes Protokoll."));

        var plans = document.modelEntryScheduleddelivery(id);
        addRowTable(output, tr("Pl\u00e4ne und Dokumente:"), plans, [
            [tr("Nummer"), 18, function (row) { return joined([plans.data(row, "deliverynumber"),
                                                               plans.data(row, "deliveryindex")], " "); }],
            [tr("Datum"), 20, function (row) { return dateText(plans.data(row, "deliverydate")); }],
            [tr("Firma"), 27, function (row) { return companyText(plans.data(row, "company_id")); }],
            [tr("Bemerkung"), 35, function (row) { return joined([plans.data(row, "comment"),
                                                                  plans.data(row, "document")], " "); }]]);

        var equipment = document.modelEntryEquipment(id);
        addRowTable(output, tr("Ger\u00e4te und Maschinen:"), equipment, [
            [tr("Ger\u00e4t"), 20, function (row) { return joined([equipment.data(row, "equipment"),
                                                              equipment.data(row, "operating_zone")], ", "); }],
            [tr("Firma"), 20, function (row) { return companyText(equipment.data(row, "company_id")); }],
            [tr("Zeiten"), 25, function (row) {
                return joined([joined([timeText(equipment.data(row, "entry_time")),
                                       timeText(equipment.data(row, "exit_time"))], " - "),
                               minutesText(equipment.data(row, "operating_time"))], ", "); }],
            [tr("Stillstand"), 18, function (row) {
                return joined([minutesText(equipment.data(row, "downtime")),
                               equipment.data(row, "downtime_reasons")], ", "); }],
            [tr("Bemerkung"), 17, function (row) { return equipment.data(row, "comment"); }]]);

        var calls = document.modelEntryTelephoneNotice(id);
        addRowTable(output, tr("Telefonnotizen:"), calls, [
            [tr("Uhrzeit"), 12, function (row) { return timeText(calls.data(row, "time")); }],
            [tr("Beschreibung"), 58, function (row) { return calls.data(row, "description"); }],
            [tr("Firma"), 30, function (row) { return companyText(calls.data(row, "company_id")); }]]);
        addSection(output, tr("Sonstige Notizen:"), value("notice"));
    }
})();
