// Photo album: One photo below the other, each with caption, comment, report and date.
showAlbum("column");
