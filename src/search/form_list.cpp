#include "search/form_list.h"

#include <algorithm>

#include "almanac/almanac_files.h"
#include "almanac/almanac_keys.h"
#include "almanac/almanac_records.h"
#include "almanac/shipped_text.h"
#include "calendar/search_key.h"
#include "search/index_cursor.h"
#include "search/search_walk.h"

namespace kalvora {
namespace {

constexpr int kFormIndex = 2;
constexpr size_t kKeyNameLength = 13;
constexpr int32_t kFormProgressTotal = 70;

std::string FormEntryKey(bool male, std::string_view name) {
  return NameFormKey(male, name.substr(0, std::min(name.size(), kKeyNameLength)));
}

// Calls `visit` with the unpacked record of every name-form entry filed under the key of
// (male, name) until it returns false. Entries that cannot be read are passed over.
template <typename Visit>
void ForEachFormEntry(const AlmanacFiles& files, bool male, std::string_view name, SearchObserver* observer,
                      Visit visit) {
  const std::string key = FormEntryKey(male, name);
  IndexCursor cursor(files.store(), files.names(), kFormIndex);
  std::string bytes;
  for (bool more = cursor.Seek(key); more && cursor.key() == key; more = cursor.Next()) {
    if (observer) {
      observer->Pump();
      if (observer->Cancelled()) return;
    }
    NameRecord record;
    if (!cursor.Read(bytes) || !UnpackName(bytes, record) || !record.IsNameForm) continue;
    if (!visit(record)) return;
  }
}

}  // namespace

bool FormList::Contains(std::string_view form) const {
  const std::string_view cut = form.substr(0, std::min(form.size(), kFormLength));
  return std::find(forms_.begin(), forms_.end(), cut) != forms_.end();
}

bool FormList::Insert(std::string_view form) {
  const std::string text(form.substr(0, std::min(form.size(), kFormLength)));
  if (Contains(text)) return false;
  std::string key = SearchKey(text);
  const auto at = std::find_if(keys_.begin(), keys_.end(), [&](const std::string& k) { return k >= key; });
  const auto place = at - keys_.begin();
  keys_.insert(at, std::move(key));
  forms_.insert(forms_.begin() + place, text);
  return true;
}

FormList& TheFormList() {
  static FormList list;
  return list;
}

void ClearFormList() { TheFormList().Clear(); }

NameSex GuessSex(const AlmanacFiles& files, std::string_view name, SearchObserver* observer) {
  bool male = false, female = false;
  for (const bool sex : {true, false}) {
    bool& noted = sex ? male : female;
    ForEachFormEntry(files, sex, name, observer, [&](const NameRecord& r) {
      if (ShippedText(r.Name) == name) noted = true;
      return !noted;
    });
  }
  if (male && female) return NameSex::kBoth;
  if (male) return NameSex::kMale;
  if (female) return NameSex::kFemale;
  return NameSex::kUnknown;
}

void ExpandForms(const AlmanacFiles& files, bool male, std::string_view name, FormList& list,
                 SearchObserver* observer) {
  // Depth first with a list of its own instead of recursion, so that a long chain of links in
  // a damaged file cannot exhaust the stack; the forms reached are the same.
  std::vector<std::string> pending{std::string(name)};
  while (!pending.empty()) {
    const std::string form = std::move(pending.back());
    pending.pop_back();
    if (!list.Insert(form)) continue;
    if (observer) observer->Step(list.Count());
    const std::string cut = form.substr(0, std::min(form.size(), FormList::kFormLength));
    std::vector<std::string> related;
    ForEachFormEntry(files, male, cut, observer, [&](const NameRecord& r) {
      if (ShippedText(r.Name) == cut) related.push_back(ShippedText(r.Text));
      return true;
    });
    if (observer && observer->Cancelled()) return;
    // Reversed, so the first related form is expanded first, as a recursive walk would.
    for (auto it = related.rbegin(); it != related.rend(); ++it) {
      if (!list.Contains(*it)) pending.push_back(*it);
    }
  }
}

bool RunFormExpansion(const AlmanacFiles& files, bool male, std::string_view name, FormList& list,
                      SearchObserver& observer) {
  observer.Open("Suche Kurzformen...", kFormProgressTotal);
  ExpandForms(files, male, name, list, &observer);
  const bool cancelled = observer.Cancelled();
  observer.Close();
  return !cancelled;
}

}  // namespace kalvora
