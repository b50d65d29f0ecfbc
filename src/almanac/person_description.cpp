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

std::string ComposePersonDescription(const std::string& n1, const std::string& n2, const std::string& p1,
                                     const std::string& p2, const std::string& p3) {
  if (p1.empty()) return {};
  std::string out;
  if (!n1.empty()) {
    out += n1;
    if (!n2.empty()) out += "-" + n2;
    out += " ";
  }
  out += p1;
  if (!p2.empty()) {
    if (!p3.empty())
      out += ", " + p2 + " und " + p3;
    else
      out += " und " + p2;
  }
  if (out.size() > MaxTextLength) out.resize(MaxTextLength);
  return out;
}

std::string PersonDescription(const PersonRecord& p, const TextTables& t) {
  if (p.Profession1 == 0) return {};
  auto nationality = [&](int n) { return n ? Part(t.NationalityText(n)) : std::string(); };
  auto profession = [&](int n) { return n ? Part(t.ProfessionText(n)) : std::string(); };
  return ComposePersonDescription(nationality(p.Nationality1), nationality(p.Nationality2), profession(p.Profession1),
                                  profession(p.Profession2), profession(p.Profession3));
}

}  // namespace kalvora
