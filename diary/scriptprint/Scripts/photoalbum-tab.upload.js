// Photo album for the upload: Thumbnails in a table, each with caption, comment, report and date.
buildUploadAlbum("table");
