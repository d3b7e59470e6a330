/*
 * Reads the whole file into memory and has Qt decode it there, turning a FileReadError into a null
 * image.
 */
#include "media/ui/picture_file.h"

#include <QByteArray>

#include "base/line_reader.h"

namespace ordvik {

QImage ReadPictureFile(const std::string& file) {
  std::string bytes;
  try {
    bytes = ReadWholeFile(file);
  } catch (const FileReadError&) {
    return {};
  }
  return QImage::fromData(
      QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace ordvik
