// Both company lists as records of five lines: trade, firm, last name, list number, an empty line.

(function () {
    var path = gui.api.getSaveFileName(tr("Export-Dateien (*.wlm)"));
    if (path === "")
        return;
    var lines = [];
    var lists = [document.modelCompany1(), document.modelCompany2()];
    for (var l = 0; l < lists.length; ++l) {
        var model = lists[l];
        eachRow(model, function (row) {
            if (model.data(row, "category") <= 0)
                return;
            lines.push(valueText(model.data(row, "type")), valueText(model.data(row, "company")),
                       valueText(model.data(row, "lastname")), String(l + 1), "");
        });
    }
    reportExchange(writeExchangeLines(path, lines), tr("Export wurde erfolgreich abgeschlossen!"));
})();
