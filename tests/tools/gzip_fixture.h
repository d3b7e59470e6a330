#pragma once
// Gzip bytes made with zlib, for the tests of the dictd reader.

#include <zlib.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace ordvik::testing {

/// `data` as one gzip member. With `raField` the header carries an extra field with the "RA"
/// subfield, as a dictzip file's does, so a reader must skip it.
inline std::string Gzip(std::string_view data, bool raField = true) {
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
      Z_OK) {
    throw std::runtime_error("deflateInit2");
  }
  // Subfield "RA" of 8 bytes: version 1, chunk length 58315, one chunk, its compressed size (the
  // reader inflates the whole file and never looks at the table).
  unsigned char extra[] = {'R', 'A', 8, 0, 1, 0, 0xCB, 0xE3, 1, 0, 0x10, 0x27};
  gz_header header{};
  header.extra = extra;
  header.extra_len = sizeof extra;
  if (raField) deflateSetHeader(&z, &header);
  std::string out(deflateBound(&z, static_cast<uLong>(data.size())) + 64, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&z, Z_FINISH);
  out.resize(out.size() - z.avail_out);
  deflateEnd(&z);
  if (rc != Z_STREAM_END) throw std::runtime_error("deflate");
  return out;
}

}  // namespace ordvik::testing
