/*
 * Loads a dictd data file into memory, inflating it when it is compressed. ReadDictdData reads the
 * bytes and decides whether they go through Gunzip, which runs zlib over them in a loop and
 * collects the output chunk by chunk. Inflater releases the zlib state on every way out, including
 * a throw.
 */
#include "tools/dictzip.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

#include "base/line_reader.h"
#include "tools/import_error.h"

namespace ordvik {
namespace {

// Owns a z_stream between inflateInit2 and inflateEnd.
class Inflater {
 public:
  Inflater() {
    // 16 + MAX_WBITS: a gzip wrapper, whose trailer zlib checks against the data.
    ok_ = inflateInit2(&z_, 16 + MAX_WBITS) == Z_OK;
  }
  ~Inflater() {
    if (ok_) inflateEnd(&z_);
  }
  // A copy would share the zlib state, and both destructors would release it.
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;
  bool ok() const { return ok_; }
  z_stream& z() { return z_; }

 private:
  z_stream z_{};
  bool ok_ = false;
};

}  // namespace

bool IsGzip(std::string_view bytes) {
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1F &&
         static_cast<unsigned char>(bytes[1]) == 0x8B;
}

std::string Gunzip(std::string_view bytes, const std::string& name) {
  if (!IsGzip(bytes))
    throw ImportError("Filen är inte komprimerad med gzip eller dictzip: " + name);
  Inflater inflater;
  if (!inflater.ok()) throw ImportError("Kan inte packa upp " + name + ": zlib startar inte");
  z_stream& z = inflater.z();
  std::string out;
  size_t pos = 0;
  char chunk[64 * 1024];
  for (;;) {
    if (z.avail_in == 0 && pos < bytes.size()) {
      // Fed in slices: avail_in is an unsigned int, a file may be larger.
      const size_t n = std::min<size_t>(bytes.size() - pos, UINT_MAX);
      // zlib declares next_in without const, but inflate only reads from it.
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + pos));
      z.avail_in = static_cast<uInt>(n);
      pos += n;
    }
    z.next_out = reinterpret_cast<Bytef*>(chunk);
    z.avail_out = sizeof chunk;
    const int rc = inflate(&z, Z_NO_FLUSH);
    // Appended before rc is examined, because the call that ends a member may also deliver its
    // last bytes.
    out.append(chunk, sizeof chunk - z.avail_out);
    if (rc == Z_STREAM_END) {
      // Counts both what zlib has not consumed and what it has not been given.
      const size_t left = z.avail_in + (bytes.size() - pos);
      if (left == 0) return out;
      // Another member follows, as gzip allows.
      if (inflateReset(&z) != Z_OK) break;
      continue;
    }
    if (rc == Z_OK) continue;
    // No progress with all input used up means the data stops before the member's end.
    if (rc == Z_BUF_ERROR && z.avail_in == 0 && pos == bytes.size()) {
      throw ImportError("Den komprimerade filen är avkortad: " + name);
    }
    const std::string why = z.msg ? std::string(": ") + z.msg : std::string();
    throw ImportError("Den komprimerade filen är skadad: " + name + why);
  }
  throw ImportError("Den komprimerade filen är skadad: " + name);
}

std::string ReadDictdData(const std::filesystem::path& path) {
  const std::string name = path.string();
  if (!FileExists(path)) throw ImportError("Ordboksfilen finns inte: " + name);
  std::string bytes;
  try {
    bytes = ReadWholeFile(path);
  } catch (const FileReadError& e) {
    throw ImportError(e.what());
  }
  // A ".dz" file without the gzip magic goes to Gunzip too, which rejects it instead of letting it
  // pass as plain text.
  if (IsGzip(bytes) || path.extension() == ".dz") return Gunzip(bytes, name);
  return bytes;
}

}  // namespace ordvik
