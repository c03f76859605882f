// An empty report form: the section headings, each with writing lines.

(function () {
    var output = startPrintout(tr("Bautagesbericht Nr. ______   Datum: ____________"));
    var headings = [tr("Wetter"), tr("Anwesende"), tr("Leistungsstand"), tr("M\u00e4ngel"), tr("Behinderungen"),
                    tr("Besondere Vorkommnisse"), tr("Notizen")];
    for (var i = 0; i < headings.length; ++i) {
        output.createSpace(print.flags.POSITION_LEFT, [print.flags.UNIT_PERCENT, 100], [MM, 4]);
        output.createNewSpace();
        output.createHeading("f3", "black", headings[i]);
        output.createNewSpace();
        for (var line = 0; line < 4; ++line) {
            output.createSpace(print.flags.POSITION_LEFT, [print.flags.UNIT_PERCENT, 100], [MM, 7]);
            output.createNewSpace();
            output.createLine(print.flags.POSITION_LEFT, [print.flags.UNIT_PERCENT, 100], "rule",
                              [print.flags.UNIT_LOMETRIC, 2]);
            output.createNewSpace();
        }
    }
})();
