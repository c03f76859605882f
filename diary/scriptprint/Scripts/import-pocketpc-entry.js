// Reads a file of "field=value" lines into a new report; unknown fields are passed over.

(function () {
    var path = gui.api.getOpenFileName(tr("Bericht-Dateien (*.wle)"));
    if (path === "")
        return;
    var lines = readExchangeLines(path);
    if (lines === null) {
        reportExchange(false, tr("Die Datei konnte nicht gelesen werden."));
        return;
    }
    var row = document.appendEntry();
    if (row < 0)
        return;
    var entries = document.modelEntryAll();
    for (var i = 0; i < lines.length; ++i) {
        var equals = lines[i].indexOf("=");
        if (equals < 0)
            continue;
        var field = lines[i].substring(0, equals);
        // The new report keeps the number it was given.
        if (field !== "number" && exchangeFields.indexOf(field) >= 0)
            entries.setData(row, field, unescapeLine(lines[i].substring(equals + 1)));
    }
    reportExchange(entries.submitAll(), tr("Der Bericht wurde importiert."));
})();
