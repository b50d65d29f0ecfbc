// The paragraphs of one almanac or diary entry in the print-outs.
#include <string>

#include "almanac/almanac_records.h"
#include "almanac/person_description.h"
#include "almanac/shipped_text.h"
#include "almanac/text_tables.h"
#include "almanac/user_records.h"
#include "calendar/text_utils.h"
#include "printing/layout_producer.h"

namespace kalvora {

// Older lines are dropped, so one entry is laid out at a time. The new ones stay in Lines() for
// the caller to trim or flush, and the result is the height AddParagraph measured for them.
int LayoutProducer::EntryParagraph(int x, const std::string& text) {
  ClearLines();
  int height = 0;
  AddParagraph(x, text, kStyleText, kAlignH_Left, kAlignV_Baseline, TextWidth(x), height);
  return height;
}

int LayoutProducer::PersonParagraph(int x, PersonDay kind, const PersonRecord& person) {
  std::string text = DisplayName(ShippedText(person.Name));
  if (tables_ != nullptr) {
    text += ", " + PersonDescription(person, *tables_);
    // The kind only chooses which place goes into the brackets; 0 stands for no place, and a place
    // without text adds no empty brackets.
    const int place = kind == PersonDay::Birth ? person.BirthPlace : person.DeathPlace;
    if (place != 0) {
      const std::string name = tables_->PlaceText(place);
      if (!name.empty()) text += " (" + name + ")";
    }
  } else {
    text += ", ";
  }
  const std::string description = ShippedText(person.Description);
  if (!description.empty()) text += ", " + description;
  return EntryParagraph(x, text);
}

int LayoutProducer::EventParagraph(int x, const EventRecord& event) {
  return EntryParagraph(x, ShippedText(event.Text));
}

int LayoutProducer::HolidayParagraph(int x, const HolidayRecord& holiday) {
  return EntryParagraph(x, ShippedText(holiday.Feast));
}

int LayoutProducer::PatronParagraph(int x, const NameRecord& name) {
  std::string text = ShippedText(name.Name) + "\r";
  std::string life;
  // Adds a label only with a value and a comma only between parts: without a death text the line
  // reads "geboren ..., gelebt ...".
  const auto add = [&life](const char* label, const std::string& packed) {
    const std::string value = ShippedText(packed);
    if (value.empty()) return;
    if (!life.empty()) life += ", ";
    life += label + value;
  };
  add("geboren ", name.BornText);
  add("gestorben ", name.DiedText);
  add("gelebt ", name.LivedText);
  if (!life.empty()) text += life + "\r";
  const std::string patronOf = ShippedText(name.PatronOf);
  if (!patronOf.empty()) text += std::string("Patron") + (name.Male ? "" : "in") + " " + patronOf + ".";
  return EntryParagraph(x, text);
}

// Name and text are used as the entry holds them; unlike the almanac fields they do not go through
// ShippedText.
int LayoutProducer::DiaryParagraph(int x, const PersonalEntry& entry) {
  // A diary text keeps the line breaks it was typed with; each becomes a line of its own.
  std::string body = entry.Text;
  // The pairs go first; otherwise the loop below would turn "\r\n" into two "\r" and add a blank
  // line.
  ReplaceAll(body, "\r\n", "\r");
  for (char& c : body)
    if (c == '\n') c = '\r';
  std::string text = entry.Name;
  if (!text.empty() && !body.empty()) text += ", ";
  text += body;
  return EntryParagraph(x, text);
}

}  // namespace kalvora
