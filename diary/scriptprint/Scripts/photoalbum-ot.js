// Photo album: One photo below the other, each with its comment only.
showAlbum("comments");
