// Writes the report task.entry_id as "field=value" lines into a file the user chooses.

(function () {
    var entries = document.modelEntryAll();
    if (entries.rowById(task.entry_id) < 0) {
        reportExchange(false, tr("Bitte w\u00e4hlen Sie zuerst einen Bericht aus."));
        return;
    }
    var path = gui.api.getSaveFileName(tr("Bericht-Dateien (*.wle)"));
    if (path === "")
        return;
    var lines = [];
    for (var i = 0; i < exchangeFields.length; ++i)
        lines.push(exchangeFields[i] + "=" + escapeLine(entries.dataById(task.entry_id, exchangeFields[i])));
    reportExchange(writeExchangeLines(path, lines), tr("Der Bericht wurde exportiert."));
})();
