// Small multimedia containers written by the tests themselves.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "almanac/field_codec.h"

namespace kalvora::testing {

// The process id in the path keeps test runs going on at the same time apart. Within one run the
// name must differ per use, since a second call with the same name empties the directory again.
inline std::filesystem::path FreshMediaDir(const std::string& name) {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kalvora-media-" + std::to_string(::getpid())) / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Binary mode keeps line-end bytes unchanged. The temporary stream is closed at the end of the
// statement, so the bytes are in the file before a reader opens it.
inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// One document of a sound or picture container: its body (format + L + samples, or the
// bitmap file) and its catalogue.
struct FixtureDocument {
  FixtureDocument(std::string c, std::string b, std::string t, std::string d, std::vector<std::string> cats,
                  std::vector<std::string> l = {})
      : code(std::move(c)),
        body(std::move(b)),
        title(std::move(t)),
        description(std::move(d)),
        categories(std::move(cats)),
        lines(std::move(l)) {}
  // Written without a length, so it must have exactly three characters for the directory entry
  // sizes in Container to hold.
  std::string code;
  std::string body;
  std::string title;
  std::string description;
  // The first letter selects the category and the rest is the title listed there: "FFlagge" is
  // "Flagge" under F.
  std::vector<std::string> categories;
  std::vector<std::string> lines;  // texts: packed lines
};

// Sixteen bytes: format tag, channels, rate, bytes per second, block size, bits. The defaults give
// 8000 bytes per second and a block of 1.
inline std::string PcmFormat(uint16_t channels = 1, uint32_t rate = 8000, uint16_t bits = 8) {
  FieldWriter w;
  w.Word(1);
  w.Word(channels);
  w.Long(static_cast<int32_t>(rate));
  w.Long(static_cast<int32_t>(rate * channels * bits / 8));
  w.Word(static_cast<uint16_t>(channels * bits / 8));
  w.Word(bits);
  return w.bytes();
}

// With the 16-byte format and the 4-byte length, the samples begin at byte 20. The length always
// equals the bytes written; tests that need a mismatch cut or patch the result.
inline std::string SoundBody(size_t samples, const std::string& format = PcmFormat()) {
  FieldWriter w;
  w.Raw(format);
  w.Long(static_cast<int32_t>(samples));
  for (size_t i = 0; i < samples; ++i) w.Byte(static_cast<uint8_t>(i * 7));
  return w.bytes();
}

// An uncompressed bitmap file; `pixels` are colour indexes (or 0xRRGGBB for 24 bits), top
// row first.
inline std::string BitmapFile(int width, int height, int bits, const std::vector<uint32_t>& palette,
                              const std::vector<uint32_t>& pixels, uint32_t colours_used = 0) {
  // The table is written in full for its depth, whatever colours_used says, so the pixel offset
  // depends on the depth alone.
  const size_t table = bits <= 8 ? (size_t{1} << bits) : 0;
  // Rounds the row up to whole 32-bit units: 3 pixels of 4 bits are 12 bits, (12 + 31) / 32 = 1
  // unit, so 4 bytes.
  const size_t row = (static_cast<size_t>(width) * static_cast<size_t>(bits) + 31) / 32 * 4;
  std::string rows(row * static_cast<size_t>(height), '\0');
  for (int y = 0; y < height; ++y) {
    // Row 0 of the input goes to the end, as the file keeps the bottom row first.
    char* dst = rows.data() + static_cast<size_t>(height - 1 - y) * row;
    for (int x = 0; x < width; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(y * width + x)];
      if (bits == 24) {
        // Blue comes first in the file, then green and red.
        dst[3 * x] = static_cast<char>(p & 0xFF);
        dst[3 * x + 1] = static_cast<char>((p >> 8) & 0xFF);
        dst[3 * x + 2] = static_cast<char>((p >> 16) & 0xFF);
      } else {
        const int per = 8 / bits;
        // The leftmost pixel takes the highest bits. At 4 bits x = 0 is shifted by 4 and x = 1 by
        // 0; at 1 bit x = 0 is shifted by 7.
        const int shift = 8 - bits * (1 + x % per);
        // Combined with OR so that pixels already in this byte stay.
        dst[x / per] = static_cast<char>(static_cast<uint8_t>(dst[x / per]) | (p << shift));
      }
    }
  }
  FieldWriter w;
  // 14 bytes of file header and 40 of picture header precede the table; at 8 bits the pixels begin
  // at 54 + 1024 = 1078.
  const uint32_t offset = static_cast<uint32_t>(54 + 4 * table);
  w.Raw("BM");
  w.Long(static_cast<int32_t>(offset + rows.size()));
  w.Long(0);
  w.Long(static_cast<int32_t>(offset));
  w.Long(40);
  w.Long(width);
  w.Long(height);
  w.Word(1);
  w.Word(static_cast<uint16_t>(bits));
  w.Long(0);
  w.Long(static_cast<int32_t>(rows.size()));
  w.Long(2835);
  w.Long(2835);
  w.Long(static_cast<int32_t>(colours_used));
  w.Long(0);
  for (size_t i = 0; i < table; ++i) {
    // Entries beyond the given palette are black.
    const uint32_t c = i < palette.size() ? palette[i] : 0;
    w.Byte(static_cast<uint8_t>(c & 0xFF));
    w.Byte(static_cast<uint8_t>((c >> 8) & 0xFF));
    w.Byte(static_cast<uint8_t>((c >> 16) & 0xFF));
    w.Byte(0);
  }
  w.Raw(rows);
  return w.bytes();
}

// A container of the kind (0 sound, 1 picture, 2 text) with the documents in the given order.
inline std::string Container(int kind, const std::vector<FixtureDocument>& docs) {
  // A directory entry is a 3-character code and a 4-byte offset; texts add a category count byte
  // and a 2-byte line count between them.
  const size_t entry = kind == 2 ? 10 : 7;
  FieldWriter body;
  std::vector<uint32_t> offsets;
  // Offsets count from the start of the container, past the count word and the directory: two
  // pictures begin at 2 + 2 * 7 = 16.
  const uint32_t start = static_cast<uint32_t>(2 + entry * docs.size());
  for (const FixtureDocument& d : docs) {
    offsets.push_back(start + static_cast<uint32_t>(body.bytes().size()));
    // For texts the category count stands in the directory, so the body holds only the category
    // strings and lines.
    if (kind != 2) {
      body.Raw(d.body);
      body.String(d.title);
      body.String(d.description);
      body.Byte(static_cast<uint8_t>(d.categories.size()));
    }
    for (const std::string& c : d.categories) body.String(c);
    for (const std::string& l : d.lines) body.String(l);
  }
  // The directory can only be written now, since it needs the offsets collected while the bodies
  // were laid out.
  FieldWriter out;
  out.Word(static_cast<uint16_t>(docs.size()));
  for (size_t i = 0; i < docs.size(); ++i) {
    out.Raw(docs[i].code);
    if (kind == 2) {
      out.Byte(static_cast<uint8_t>(docs[i].categories.size()));
      out.Word(static_cast<uint16_t>(docs[i].lines.size()));
    }
    out.Long(static_cast<int32_t>(offsets[i]));
  }
  out.Raw(body.bytes());
  return out.bytes();
}

}  // namespace kalvora::testing
