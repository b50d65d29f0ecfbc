// The name forms of a first name: the list the name-form and patron searches and the name
// print-outs share, and the walks over the name-form entries of the names file that fill it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kalvora {

class AlmanacFiles;
class SearchObserver;

// Forms in ascending order of their SearchKey, each text once (compared exactly), at most
// 30 characters each. Each user fills it for one run and clears it afterwards.
class FormList {
 public:
  static constexpr size_t kFormLength = 30;

  bool Contains(std::string_view form) const;
  // Inserts before the first form whose key is greater than or equal to its key; false when
  // the text is already there.
  bool Insert(std::string_view form);
  void Clear() {
    forms_.clear();
    keys_.clear();
  }
  int32_t Count() const { return static_cast<int32_t>(forms_.size()); }
  const std::vector<std::string>& Forms() const { return forms_; }

 private:
  std::vector<std::string> forms_;
  std::vector<std::string> keys_;  // SearchKey of each form, so an insert folds only its own text
};

// The one list of the program.
FormList& TheFormList();
void ClearFormList();

// What the name-form entries say of a name's sex.
enum class NameSex : int { kUnknown = 0, kMale = 1, kFemale = 2, kBoth = 3 };

// Looks the name up among the name-form entries (index 2 of the names file), male first; a
// name counts only where an entry's name equals it exactly. `observer` may be null.
NameSex GuessSex(const AlmanacFiles& files, std::string_view name, SearchObserver* observer = nullptr);

// Adds `name` and every form reached from it through the links of one sex (name to related
// form, transitively) to `list`. Each form is expanded once, so a cycle of links ends. The
// observer's Step receives the list's count; its cancel ends the expansion.
void ExpandForms(const AlmanacFiles& files, bool male, std::string_view name, FormList& list, SearchObserver* observer);

// ExpandForms under the progress window "Suche Kurzformen..." (a full bar is 70 forms). The
// list is not cleared first. False when the user cancelled.
bool RunFormExpansion(const AlmanacFiles& files, bool male, std::string_view name, FormList& list,
                      SearchObserver& observer);

}  // namespace kalvora
