// Photo album: Thumbnails in a table, each with caption, comment, report and date.
showAlbum("table");
