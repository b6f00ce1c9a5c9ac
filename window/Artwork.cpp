#include "window/Artwork.h"

#include "window/ArtworkFiles.h"

#include "archive/Inflate.h"
#include "ui/Bitmap.h"

#include <string>

void RegisterArtwork() {
    for (std::size_t i = 0; i < kArtworkFileCount; ++i)
        ui::RegisterPicture(
            "MainWindow." + std::string(kArtworkFiles[i].name),
            InflateString(kArtworkFiles[i].zlib.data(), kArtworkFiles[i].zlib.size()));
}
