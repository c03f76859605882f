// Both company lists, each as a table of firm, person and contact.

(function () {
    var output = startPrintout(tr("Firmenliste"));
    var lists = [[document.modelCompany1(), tr("Projektbeteiligte")],
                 [document.modelCompany2(), tr("Gewerke und Firmen")]];
    for (var l = 0; l < lists.length; ++l) {
        var model = lists[l][0];
        output.createSpace(print.flags.POSITION_LEFT, [print.flags.UNIT_PERCENT, 100], [MM, 4]);
        output.createNewSpace();
        output.createHeading("f3", "black", lists[l][1]);
        output.createNewSpace();
        var table = startTable(output, [25, 30, 45]);
        addTableRow(table, "f2b", [tr("Gewerk / Funktion"), tr("Firma / Name"), tr("Anschrift und Kontakt")]);
        eachRow(model, function (row) {
            if (model.data(row, "category") <= 0)
                return;
            var name = trimmed(valueText(model.data(row, "firstname")) + " " + valueText(model.data(row, "lastname")));
            var address = [valueText(model.data(row, "street")),
                           trimmed(valueText(model.data(row, "plz")) + " " + valueText(model.data(row, "city"))),
                           valueText(model.data(row, "telephone")),
                           valueText(model.data(row, "email"))];
            addTableRow(table, "f2", [model.data(row, "type"),
                                      trimmed(valueText(model.data(row, "company")) + "\n" + name),
                                      address.join("\n")]);
        });
        output.createNewSpace();
    }
})();
