// Photo album for the upload: One photo below the other, each with its comment only.
buildUploadAlbum("comments");
