// The index files of the multimedia lists: built from the containers of the data directory
// and read category by category.
#pragma once

#include <string>
#include <vector>

#include "almanac/media_container.h"
#include "almanac/media_index.h"

namespace kalvora {

// The category strings of one document at its directory entry, read from its catalogue block
// without reading its samples or pixels. False when the block does not lie wholly inside the
// container (the strings read up to there are kept).
bool ReadMediaCategories(const ContainerSource& container, MediaKind kind, const MediaDirectoryEntry& entry,
                         std::vector<std::string>& categories);

// The entries a container gives the index: one per category string of each document. A
// container that ends inside its directory or a catalogue block gives what came before.
std::vector<MediaIndexEntry> MediaIndexEntriesOf(const ContainerSource& container, MediaKind kind);

// The container files of a kind in the data directory ("*.PWa", ...), sorted by name.
std::vector<std::string> MediaContainerFiles(const std::string& dataDir, MediaKind kind);

// Creates the kind's index file anew from every container of the data directory. False when
// the index file could not be written; unreadable containers are left out.
bool BuildMediaIndex(const std::string& dataDir, MediaKind kind);

// One line of a list: the title shown and the document code behind it.
struct MediaListLine {
  std::string title;  // Windows-1252
  std::string code;
  std::string SortText() const { return title + code; }
};

// The lines of category `category` (position in the kind's table), sorted as the list shows
// them. A missing index is built first. False when no index could be opened or built.
bool ReadMediaList(const std::string& dataDir, MediaKind kind, int category, std::vector<MediaListLine>& lines);

}  // namespace kalvora
