#include "media_source.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "almanac/field_codec.h"
#include "field_parsers.h"
#include "source_table.h"
#include "text_encoding.h"

namespace kalvora::mkdata {
namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxCategoryTitle = 56;

bool ReadFile(const fs::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool KindOf(const std::string& text, MediaKind& kind) {
  if (text == "ton")
    kind = MediaKind::Sound;
  else if (text == "bild")
    kind = MediaKind::Picture;
  else if (text == "text")
    kind = MediaKind::Text;
  else
    return false;
  return true;
}

}  // namespace

bool ReadWave(const std::string& b, std::string& format, std::string& samples, std::string& error) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
    error = "not a RIFF WAVE file";
    return false;
  }
  format.clear();
  bool have_data = false;
  for (size_t pos = 12; pos + 8 <= b.size();) {
    std::string id = b.substr(pos, 4);
    uint32_t size = static_cast<uint32_t>(LongAt(b, pos + 4));
    if (size > b.size() - pos - 8) {
      error = "chunk '" + id + "' runs past the end of the file";
      return false;
    }
    if (id == "fmt ") {
      if (size < 16 || WordAt(b, pos + 8) != 1) {
        error = "only uncompressed PCM sound is taken";
        return false;
      }
      format = b.substr(pos + 8, 16);
    } else if (id == "data") {
      samples = b.substr(pos + 8, size);
      have_data = true;
    }
    pos += 8 + size + (size & 1);
  }
  if (format.empty() || !have_data) {
    error = "WAVE file without fmt or data chunk";
    return false;
  }
  return true;
}

bool CheckBitmap(const std::string& b, std::string& error) {
  if (b.size() < 54 || b.compare(0, 2, "BM") != 0) {
    error = "not a BMP file";
    return false;
  }
  uint32_t size = static_cast<uint32_t>(LongAt(b, 2));
  uint32_t bits_offset = static_cast<uint32_t>(LongAt(b, 10));
  uint32_t header = static_cast<uint32_t>(LongAt(b, 14));
  int32_t width = LongAt(b, 18), height = LongAt(b, 22);
  uint16_t bpp = WordAt(b, 28);
  uint32_t compression = static_cast<uint32_t>(LongAt(b, 30));
  if (size != b.size()) {
    error = "the size in the BMP header differs from the file's size";
    return false;
  }
  if (header != 40 || compression != 0) {
    error = "only uncompressed bitmaps with the 40-byte header are taken";
    return false;
  }
  if (bpp != 1 && bpp != 4 && bpp != 8) {
    error = "only bitmaps of 1, 4 or 8 bits per pixel are taken";
    return false;
  }
  // The picture window reads the colour table by its full size and the pixels right behind it.
  uint32_t table_end = 54 + 4u * (1u << bpp);
  if (bits_offset != table_end) {
    error = "the colour table must hold all " + std::to_string(1u << bpp) + " entries with the pixels right behind it";
    return false;
  }
  if (width <= 0 || height <= 0) {
    error = "width and height must be positive (bottom-up bitmap)";
    return false;
  }
  uint64_t row = (uint64_t(width) * bpp + 31) / 32 * 4;
  if (table_end + row * uint64_t(height) > b.size()) {
    error = "the pixel data is shorter than width and height require";
    return false;
  }
  return true;
}

bool ReadMediaSource(const std::vector<fs::path>& dirs, MediaSource& out, Diagnostics& diag) {
  SourceTable t =
      ReadSourceTable(dirs, "medien", {"art", "code", "datei", "titel", "beschreibung", "kategorien"}, {}, diag);
  out.documents.reserve(t.rows.size());
  for (const SourceRow& row : t.rows) {
    MediaDocumentSource doc;
    std::string error;
    if (!KindOf(t.Field(row, "art"), doc.kind)) {
      diag.Error(t.Place(row, "art"), "kind must be ton, bild or text");
      continue;
    }
    std::vector<std::string> codes;
    if (!ParseMediaCodes(t.Field(row, "code"), 1, codes, error) || codes.empty()) {
      diag.Error(t.Place(row, "code"), codes.empty() && error.empty() ? "code missing" : error);
      continue;
    }
    doc.code = codes[0];
    auto& known = out.codes[static_cast<int>(doc.kind)];
    if (!known.insert(doc.code).second) {
      diag.Error(t.Place(row, "code"), "document code '" + doc.code + "' occurs twice");
      continue;
    }
    const bool text = doc.kind == MediaKind::Text;

    // Catalogue texts.
    if (text) {
      if (!t.Field(row, "titel").empty() || !t.Field(row, "beschreibung").empty())
        diag.Error(t.Place(row, "titel"),
                   "a text document takes its title from its first line; leave titel and "
                   "beschreibung empty");
    } else {
      if (!Utf8ToWindows(t.Field(row, "titel"), doc.title, error)) diag.Error(t.Place(row, "titel"), error);
      if (!Utf8ToWindows(t.Field(row, "beschreibung"), doc.description, error))
        diag.Error(t.Place(row, "beschreibung"), error);
    }
    const std::string& cats = t.Field(row, "kategorien");
    const std::string letters = MediaCategoryLetters(doc.kind);
    for (size_t start = 0; start < cats.size();) {
      size_t end = cats.find(';', start);
      if (end == std::string::npos) end = cats.size();
      std::string item = cats.substr(start, end - start);
      start = end + 1;
      if (item.size() < 3 || item[1] != ':' || letters.find(item[0]) == std::string::npos) {
        diag.Error(t.Place(row, "kategorien"), "category '" + item + "' is not L:Titel with L one of " + letters);
        continue;
      }
      std::string title;
      bool ok = text ? Utf8ToDos(item.substr(2), title, error) : Utf8ToWindows(item.substr(2), title, error);
      if (!ok) {
        diag.Error(t.Place(row, "kategorien"), error);
      } else if (title.size() > kMaxCategoryTitle) {
        diag.Error(t.Place(row, "kategorien"),
                   "category title longer than " + std::to_string(kMaxCategoryTitle) + " characters");
      } else {
        doc.categories.push_back(item[0] + title);
      }
    }
    if (doc.categories.size() > 255) diag.Error(t.Place(row, "kategorien"), "more than 255 categories");

    // The document file, relative to the table's directory.
    fs::path file = fs::path(row.file).parent_path() / t.Field(row, "datei");
    std::string bytes;
    if (t.Field(row, "datei").empty() || !ReadFile(file, bytes)) {
      diag.Error(t.Place(row, "datei"), "cannot read '" + file.string() + "'");
      continue;
    }
    if (doc.kind == MediaKind::Sound) {
      if (!ReadWave(bytes, doc.format, doc.payload, error))
        diag.Error(t.Place(row, "datei"), file.string() + ": " + error);
    } else if (doc.kind == MediaKind::Picture) {
      if (!CheckBitmap(bytes, error)) diag.Error(t.Place(row, "datei"), file.string() + ": " + error);
      doc.payload = std::move(bytes);
    } else {
      int number = 0;
      for (size_t start = 0; start < bytes.size();) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        while (!line.empty() && line.back() == ' ') line.pop_back();
        std::string dos;
        SourcePlace where{file.string(), number, 0, {}};
        if (!Utf8ToDos(line, dos, error)) diag.Error(where, error);
        doc.lines.push_back(dos);
        doc.line_places.push_back(where);
      }
      if (doc.lines.empty()) diag.Error(t.Place(row, "datei"), "text document without lines");
      if (doc.lines.size() > 65535) diag.Error(t.Place(row, "datei"), "more than 65535 lines");
    }
    out.documents.push_back(std::move(doc));
  }
  return !diag.failed();
}

std::string BuildContainer(MediaKind kind, const std::vector<const MediaDocumentSource*>& in) {
  std::vector<const MediaDocumentSource*> docs = in;
  std::sort(docs.begin(), docs.end(), [](auto* a, auto* b) { return a->code < b->code; });
  FieldWriter body;
  std::vector<uint32_t> offsets;
  const uint32_t start = static_cast<uint32_t>(2 + docs.size() * MediaDirectoryEntrySize(kind));
  for (const MediaDocumentSource* d : docs) {
    offsets.push_back(start + static_cast<uint32_t>(body.bytes().size()));
    if (kind == MediaKind::Sound) {
      body.Raw(d->format);
      body.Long(static_cast<int32_t>(d->payload.size()));
      body.Raw(d->payload);
    } else if (kind == MediaKind::Picture) {
      body.Raw(d->payload);
    }
    if (kind != MediaKind::Text) {
      body.String(d->title);
      body.String(d->description);
      body.Byte(static_cast<uint8_t>(d->categories.size()));
    }
    for (const std::string& c : d->categories) body.String(c);
    if (kind == MediaKind::Text)
      for (const std::string& line : d->lines) body.String(line);
  }
  FieldWriter out;
  out.Word(static_cast<uint16_t>(docs.size()));
  for (size_t i = 0; i < docs.size(); ++i) {
    out.Raw(docs[i]->code);
    if (kind == MediaKind::Text) {
      out.Byte(static_cast<uint8_t>(docs[i]->categories.size()));
      out.Word(static_cast<uint16_t>(docs[i]->lines.size()));
    }
    out.Long(static_cast<int32_t>(offsets[i]));
  }
  out.Raw(body.bytes());
  return std::move(out.bytes());
}

}  // namespace kalvora::mkdata
