/*
 * Holds the fixed category names and list captions for each kind of document. The name tables are
 * converted once and then handed out by reference, while captions are made anew on each call.
 */
#include "media/media_categories.h"

#include "calendar/code_pages.h"

namespace kalvora {
namespace {

// The literals are UTF-8 but the lists take Windows-1252, where the "ä" of "Gemälde" is one byte
// instead of two.
std::vector<std::string> Ansi(std::initializer_list<const char*> names) {
  std::vector<std::string> out;
  for (const char* n : names) out.push_back(Utf8ToAnsi(n));
  return out;
}

}  // namespace

const std::vector<std::string>& MediaCategoryNames(MediaKind kind) {
  // Static, so the returned reference stays valid after the call. Positions carry meaning:
  // reordering names without the category letters would put documents under the wrong heading.
  static const std::vector<std::string> sound =
      Ansi({"Klassische Musik", "Moderne Musik", "Nationalhymnen", "Reden / Ansprachen"});
  static const std::vector<std::string> pictures =
      Ansi({"Flaggen", "Gemälde / Zeichnungen", "Historische Bilder", "Karten", "Film / Comics", "Personen", "Sport",
            "Technik / Raumfahrt"});
  static const std::vector<std::string> texts = Ansi({"Biographien", "Geschichte", "Kultur / Gesellschaft", "Länder",
                                                      "Kunst / Malerei", "Politik", "Sport", "Technik / Raumfahrt"});
  switch (kind) {
    case MediaKind::Sound:
      return sound;
    case MediaKind::Picture:
      return pictures;
    case MediaKind::Text:
      return texts;
  }
  return sound;
}

std::string MediaListCaption(MediaKind kind) {
  switch (kind) {
    case MediaKind::Sound:
      return "Tondokumente";
    case MediaKind::Picture:
      return "Bilddokumente";
    case MediaKind::Text:
      return "Zusatztexte";
  }
  return {};
}

}  // namespace kalvora
