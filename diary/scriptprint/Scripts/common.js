// Shared by every script run: value texts and row loops over the document's models.

function pad2(n) {
    return (n < 10 ? "0" : "") + n;
}

// A value read from a model as the text a printout or an exchange file shows.
function valueText(value) {
    if (value === null || value === undefined)
        return "";
    if (value instanceof Date)
        return dateText(value);
    return String(value);
}

// A date as every printout of the program shows it: the weekday and the short date, "Mittwoch, 25.11.26".
// Takes a Date or a date as the document stores it ("2026-11-25", a time behind it left out); any other
// value comes back as its text.
function dateText(value) {
    var date = null;
    if (value instanceof Date) {
        date = value;
    } else if (value !== null && value !== undefined) {
        var parts = /^(\d{4})-(\d{2})-(\d{2})/.exec(String(value));
        if (parts !== null)
            date = new Date(Number(parts[1]), Number(parts[2]) - 1, Number(parts[3]));
    }
    if (date === null)
        return value === null || value === undefined ? "" : String(value);
    if (isNaN(date.getTime()))
        return "";
    var weekdays = [tr("Sonntag"), tr("Montag"), tr("Dienstag"), tr("Mittwoch"), tr("Donnerstag"), tr("Freitag"),
                    tr("Samstag")];
    return weekdays[date.getDay()] + ", " + pad2(date.getDate()) + "." + pad2(date.getMonth() + 1) + "."
        + pad2(date.getFullYear() % 100);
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

// Photo albums --------------------------------------------------------------------------------------------

// Text for an HTML page: markup characters and everything beyond ASCII as character references, so the page
// reads the same whatever encoding the browser assumes.
function htmlEscape(text) {
    var value = valueText(text);
    var out = "";
    for (var i = 0; i < value.length; ++i) {
        var c = value.charAt(i);
        var code = value.charCodeAt(i);
        if (c === "&")
            out += "&amp;";
        else if (c === "<")
            out += "&lt;";
        else if (c === ">")
            out += "&gt;";
        else if (c === "\"")
            out += "&quot;";
        else if (c === "\n")
            out += "<br>";
        else if (code > 126)
            out += "&#" + code + ";";
        else
            out += c;
    }
    return out;
}

// Where a page finds its photos: the local files, or the names in the album's images folder on the server.
function localPhotoSources() {
    return {
        image: function (id) { return "file://" + document.getImagePath(id); },
        thumbnail: function (id) { return "file://" + document.getImageThumbnailPath(id); }
    };
}

function uploadPhotoSources() {
    var folder = document.getphotoAlbumDir();
    return {
        image: function (id) { return encodeURI(folder + "/" + document.getImagePath4Upload(id)); },
        thumbnail: function (id) { return encodeURI(folder + "/" + document.getImageThumbnailPath4Upload(id)); }
    };
}

// Every photo of every report, in report order: {report, date, caption, comment, imageId}.
function albumPhotos() {
    var photos = [];
    var entries = document.modelEntryAll();
    eachRow(entries, function (row) {
        var entryId = entries.data(row, "id");
        var report = valueText(entries.data(row, "number"));
        var date = dateText(entries.data(row, "inspection_date"));
        var models = [document.modelEntryPhoto1(entryId), document.modelEntryPhoto2(entryId),
                      document.modelEntryPhoto3(entryId)];
        for (var m = 0; m < models.length; ++m) {
            eachRow(models[m], function (photoRow) {
                var imageId = models[m].data(photoRow, "photo_image_id");
                if (imageId === null || imageId === undefined || imageId === "")
                    return;
                photos.push({report: report, date: dateText(models[m].data(photoRow, "date")) || date,
                             caption: models[m].data(photoRow, "caption"),
                             comment: models[m].data(photoRow, "comment"), imageId: imageId});
            });
        }
    });
    return photos;
}

// The page of one layout: "table" (thumbnails with texts, three to a row), "column" (photos with texts) or
// "comments" (photos with their comments only).
function albumPage(layout, sources) {
    var project = htmlEscape(document.modelVlx().dataById(1, "name"));
    var photos = albumPhotos();
    var html = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"us-ascii\">\n<title>" + project + "</title>\n"
        + "<style>body{font-family:sans-serif} td{vertical-align:top;padding:6px} img{max-width:100%}"
        + " .caption{font-weight:bold} .meta{color:#555;font-size:small}</style>\n</head>\n<body>\n"
        + "<h1>" + project + "</h1>\n";
    if (layout === "table")
        html += "<table>\n";
    for (var i = 0; i < photos.length; ++i) {
        var p = photos[i];
        var meta = "<div class=\"meta\">" + htmlEscape(tr("Bericht") + " " + p.report + ", " + p.date) + "</div>";
        var caption = "<div class=\"caption\">" + htmlEscape(p.caption) + "</div>";
        var comment = "<div>" + htmlEscape(p.comment) + "</div>";
        if (layout === "table") {
            if (i % 3 === 0)
                html += "<tr>";
            html += "<td><a href=\"" + sources.image(p.imageId) + "\"><img src=\"" + sources.thumbnail(p.imageId)
                + "\" alt=\"\"></a>" + caption + comment + meta + "</td>";
            if (i % 3 === 2 || i === photos.length - 1)
                html += "</tr>\n";
        } else {
            html += "<div><img src=\"" + sources.image(p.imageId) + "\" alt=\"\">"
                + (layout === "comments" ? comment : caption + comment + meta) + "</div>\n<hr>\n";
        }
    }
    if (layout === "table")
        html += "</table>\n";
    return html + "</body>\n</html>\n";
}

// Writes the page into a new temporary file, asked for only now so that it is the document's last one.
function writeAlbumPage(html) {
    var path = document.getFreeTempFile("htm");
    var stream = io.api.openFileStream(path, io.flags.WriteOnly | io.flags.Truncate | io.flags.Text);
    if (stream === null)
        return "";
    stream.write(html);
    stream.flush();
    return path;
}

function showAlbum(layout) {
    var path = writeAlbumPage(albumPage(layout, localPhotoSources()));
    if (path !== "")
        gui.api.shellExec(path);
}

function buildUploadAlbum(layout) {
    writeAlbumPage(albumPage(layout, uploadPhotoSources()));
}
