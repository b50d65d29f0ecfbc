// Multimedia documents of a data set: the table medien.tsv names each document (kind, code,
// file, catalogue texts, categories); the files lie beside the table.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "almanac/media_container.h"
#include "diagnostics.h"

namespace kalvora::mkdata {

struct MediaDocumentSource {
  MediaKind kind = MediaKind::Sound;
  std::string code;
  std::string format;   // sound: the 16-byte PCM format block
  std::string payload;  // sound: sample data; picture: the bitmap file
  std::string title;    // sound, picture: Windows-1252
  std::string description;
  std::vector<std::string> categories;  // letter + title; DOS code page for texts
  std::vector<std::string> lines;       // text: DOS lines, packed later in place
  std::vector<SourcePlace> line_places;
};

struct MediaSource {
  std::vector<MediaDocumentSource> documents;
  std::set<std::string> codes[3];  // by MediaKind

  bool Has(MediaKind kind, const std::string& code) const { return codes[static_cast<int>(kind)].count(code) != 0; }
};

// Reads medien.tsv (and medien-*.tsv) of every directory with the files it names.
bool ReadMediaSource(const std::vector<std::filesystem::path>& dirs, MediaSource& out, Diagnostics& diag);

// Checks of the two binary formats taken in; false with a message.
bool ReadWave(const std::string& bytes, std::string& format, std::string& samples, std::string& error);
bool CheckBitmap(const std::string& bytes, std::string& error);

// Builds the container of one kind and code character from its documents (sorted by code);
// text lines must already be packed.
std::string BuildContainer(MediaKind kind, const std::vector<const MediaDocumentSource*>& docs);

}  // namespace kalvora::mkdata
