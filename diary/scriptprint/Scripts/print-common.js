// Fonts, colours and the A4 page of every printout: a head rule, the body frame and the page line.

createFonts();

var MM = print.flags.UNIT_MILLIMETRE;

print.manager.createColor("black", [0, 0, 0]);
print.manager.createColor("grey", [110, 110, 110]);
print.manager.createColor("rule", [160, 160, 160]);
print.manager.createColor("hit", [255, 96, 0]);
print.manager.setFlowHighlightColor("hit");

var bodyPage = print.manager.createPage("body-page");
bodyPage.createLine([MM, 20, 18, 190, 18], "rule", [print.flags.UNIT_LOMETRIC, 3]);
bodyPage.createLine([MM, 20, 279, 190, 279], "rule", [print.flags.UNIT_LOMETRIC, 3]);
bodyPage.createText([MM, 20, 281, 190, 287], "f4", "grey", print.flags.ALIGN_RIGHT, print.flags.VALIGN_TOP,
                    tr("Seite ${page.cur} von ${page.count}"));

var bodyLayout = print.manager.createLayout("body", "body", "body-page", "body-frame");
bodyLayout.createElement("body-frame", "", [MM, 20, 22, 190, 276]);

// A new flowed output on the body pages, numbered from 1.
function startPrintout(title) {
    var output = print.manager.createOutputLayout("body");
    output.setResetPageNumber(true);
    output.createText("f1", "black", title);
    output.createNewSpace();
    output.createLine(print.flags.POSITION_LEFT, [print.flags.UNIT_PERCENT, 100], "black",
                      [print.flags.UNIT_LOMETRIC, 5]);
    output.createNewSpace();
    return output;
}

// A heading and its paragraphs; nothing for an empty text.
function addSection(output, heading, text) {
    text = valueText(text);
    if (trimmed(text) === "")
        return;
    output.createSpace(print.flags.POSITION_LEFT, [print.flags.UNIT_PERCENT, 100], [MM, 3]);
    output.createNewSpace();
    output.createHeading("f3", "black", heading);
    output.createNewSpace();
    var paragraphs = text.split("\n");
    for (var i = 0; i < paragraphs.length; ++i) {
        output.createText("f2", "black", paragraphs[i]);
        output.createNewSpace();
    }
}

// A table of label and value columns with thin lines.
function startTable(output, widths) {
    var table = output.createTable(print.flags.POSITION_LEFT, [print.flags.UNIT_PERCENT, 100]);
    for (var i = 0; i < widths.length; ++i)
        table.addColumn([print.flags.UNIT_PERCENT, widths[i]]);
    table.setCellSpacing([MM, 1, 1, 1, 1]);
    table.setBorder("rule", [print.flags.UNIT_LOMETRIC, 2]);
    table.setDrawBorder(true);
    table.setDrawCellBorder(true);
    return table;
}

function addTableRow(table, font, cells) {
    table.addRow();
    for (var i = 0; i < cells.length; ++i)
        table.createText(i, font, "black", valueText(cells[i]));
}
