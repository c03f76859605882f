// Photo album for the upload: One photo below the other, each with caption, comment, report and date.
buildUploadAlbum("column");
