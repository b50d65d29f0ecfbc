// The categories of each kind of multimedia document, in the order of the list's combo box.
#pragma once

#include <string>
#include <vector>

#include "almanac/media_container.h"

namespace kalvora {

// Category names (Windows-1252); the n-th belongs to the n-th letter of MediaCategoryLetters.
const std::vector<std::string>& MediaCategoryNames(MediaKind kind);

// The caption of the kind's list: "Tondokumente", "Bilddokumente", "Zusatztexte".
std::string MediaListCaption(MediaKind kind);

}  // namespace kalvora
