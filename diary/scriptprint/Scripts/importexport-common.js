// The exchange files of the Pocket PC edition: text lines "field=value" and the company list records.

var exchangeTitle = tr("Pocket PC");

// The report fields an exchange file carries, in file order.
var exchangeFields = ["number", "env_weather1", "env_temperature", "progress", "deficiencies", "notice"];

// The file's lines without line ends; null when it cannot be read.
function readExchangeLines(path) {
    var stream = io.api.openFileStream(path, io.flags.ReadOnly | io.flags.Text);
    if (stream === null)
        return null;
    var lines = [];
    while (!stream.atEnd())
        lines.push(stream.readLine());
    return lines;
}

// Writes the lines, replacing the file; false when it cannot be written.
function writeExchangeLines(path, lines) {
    var stream = io.api.openFileStream(path, io.flags.WriteOnly | io.flags.Truncate | io.flags.Text);
    if (stream === null)
        return false;
    for (var i = 0; i < lines.length; ++i)
        stream.write(lines[i] + "\n");
    stream.flush();
    return true;
}

// A value on one line: line breaks travel as "\n", backslashes doubled.
function escapeLine(text) {
    return valueText(text).replace(/\\/g, "\\\\").replace(/\r?\n/g, "\\n");
}

function unescapeLine(text) {
    return text.replace(/\\(\\|n)/g, function (all, c) { return c === "n" ? "\n" : "\\"; });
}

function reportExchange(done, text) {
    if (done)
        gui.api.information(exchangeTitle, text, gui.flags.Ok);
    else
        gui.api.warning(exchangeTitle, text, gui.flags.Ok);
}
