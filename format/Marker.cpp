/*
 * Builds the marker string by copying the volatile array one byte at a time.
 */
#include "format/Marker.h"

namespace format {

volatile const char kStartMarkerBytes[4] = {'#', '1', '!', '#'};

std::string StartMarker() {
    std::string marker(4, '\0');
    for (int i = 0; i < 4; ++i)
        marker[i] = kStartMarkerBytes[i];
    return marker;
}

} // namespace format
