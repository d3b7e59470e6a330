#pragma once
// A picture of a headword or of a page, read by the program's own opener: a name that stands
// for a FIFO or a device gives no picture instead of a window that waits for ever.

#include <QImage>
#include <string>

namespace ordvik {

/// The picture in the file; a null image when the file cannot be read, is not a regular file or
/// holds no picture Qt can decode.
QImage ReadPictureFile(const std::string& file);

}  // namespace ordvik
