// The hidden sort strings of the three lists. A list keeps only these keys and reads every
// record it shows from its file, so a line never shows a stale copy.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/user_records.h"

namespace kalvora {

// Diary entries: the DateKey with century and year raised by one (no byte is zero, so a
// year 00 sorts like any other), then the number in four digits. Date order, then number.
std::string EntryListKey(const DateKey& date, int32_t number);
// Persons: the folded surname and first names padded to 25, then the number in four digits.
std::string PersonListKey(const PrintPerson& person);
// Codes: the code as typed; the list orders codes as the file does, by their folded form.
std::string CodeListKey(const std::string& code);

// The number at the end of an entry or person key; 0 when it is not four digits.
int32_t ListKeyNumber(std::string_view key);

// The keys of one list in the order it shows them, with the line chosen.
class KeyedList {
 public:
  enum class Order { Bytes, Folded };
  explicit KeyedList(Order order = Order::Bytes) : order_(order) {}

  void Clear();
  // Adds the key in its place (a key that is there already is not doubled); returns its row.
  int Add(const std::string& key);
  // Removes the row; the chosen line is left as it was unless it was this row.
  void RemoveAt(int row);
  int Find(const std::string& key) const;  // -1 when absent
  // The row whose key ends in the number; -1 when absent.
  int FindNumber(int32_t number) const;

  int size() const { return static_cast<int>(keys_.size()); }
  bool empty() const { return keys_.empty(); }
  const std::string& At(int row) const { return keys_[static_cast<size_t>(row)]; }
  const std::vector<std::string>& Keys() const { return keys_; }

  int Selected() const { return selected_; }
  void Select(int row) { selected_ = row >= 0 && row < size() ? row : -1; }
  bool HasSelection() const { return selected_ >= 0; }
  const std::string* SelectedKey() const { return HasSelection() ? &At(selected_) : nullptr; }

  // Removes the chosen line and chooses the one above it (the first when it was the first);
  // nothing is chosen when the list is then empty.
  void RemoveSelected();

 private:
  bool Before(const std::string& a, const std::string& b) const;

  Order order_;
  std::vector<std::string> keys_;
  int selected_ = -1;
};

}  // namespace kalvora
