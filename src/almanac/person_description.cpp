/*
 * Builds the one-line description of a person from table texts. The record's numbers are looked up
 * and shortened first, then joined with German punctuation; the first profession decides whether
 * there is a line at all.
 */
#include "almanac/person_description.h"

#include "calendar/text_utils.h"

namespace kalvora {
namespace {

constexpr size_t kPartLength = 30;

std::string Part(std::string text) {
  if (text.size() > kPartLength) text.resize(kPartLength);
  return text;
}

}  // namespace

// The second nationality counts only with a first, the third profession only with a second.
// "deutscher", "", "Komponist", "Dirigent", "Pianist" give "deutscher Komponist, Dirigent und
// Pianist".
std::string ComposePersonDescription(const std::string& n1, const std::string& n2, const std::string& p1,
                                     const std::string& p2, const std::string& p3) {
  if (p1.empty()) return {};
  std::string out;
  // The separators take at most 1 + 1 + 2 + 5 = 9 characters, so 12 spare ones avoid a second
  // allocation.
  out.reserve(n1.size() + n2.size() + p1.size() + p2.size() + p3.size() + 12);
  if (!n1.empty()) {
    out += n1;
    if (!n2.empty()) out.append("-").append(n2);
    out += " ";
  }
  out += p1;
  if (!p2.empty()) {
    if (!p3.empty())
      out.append(", ").append(p2).append(" und ").append(p3);
    else
      out.append(" und ").append(p2);
  }
  if (out.size() > MaxTextLength) out.resize(MaxTextLength);
  return out;
}

std::string PersonDescription(const PersonRecord& p, const TextTables& t) {
  if (p.Profession1 == 0) return {};
  // The kept table texts as they are when they are short enough, which nearly all are.
  std::string cut[5];
  auto part = [&](const std::string& text, std::string& shortened) -> const std::string& {
    if (text.size() <= kPartLength) return text;
    shortened = Part(text);
    return shortened;
  };
  // Static, so that a reference to it outlives the lambda that returns it.
  static const std::string none;
  auto nationality = [&](int n, std::string& s) -> const std::string& {
    return n ? part(t.NationalityText(n), s) : none;
  };
  auto profession = [&](int n, std::string& s) -> const std::string& {
    return n ? part(t.ProfessionText(n), s) : none;
  };
  return ComposePersonDescription(nationality(p.Nationality1, cut[0]), nationality(p.Nationality2, cut[1]),
                                  profession(p.Profession1, cut[2]), profession(p.Profession2, cut[3]),
                                  profession(p.Profession3, cut[4]));
}

}  // namespace kalvora
