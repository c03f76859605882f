// Shared by every script run: value texts and row loops over the document's models.

function pad2(n) {
    return (n < 10 ? "0" : "") + n;
}

// A value read from a model as the text a printout or an exchange file shows.
function valueText(value) {
    if (value === null || value === undefined)
        return "";
    if (value instanceof Date) {
        if (isNaN(value.getTime()))
            return "";
        return pad2(value.getDate()) + "." + pad2(value.getMonth() + 1) + "." + value.getFullYear();
    }
    return String(value);
}

// Calls fn(row) for every row of the model.
function eachRow(model, fn) {
    var count = model.rowCount();
    for (var row = 0; row < count; ++row)
        fn(row);
}

function trimmed(text) {
    return String(text).replace(/^\s+|\s+$/g, "");
}
