#include "entry/list_keys.h"

#include <algorithm>

#include "calendar/search_key.h"

namespace kalvora {
namespace {

std::string FourDigits(int32_t number) {
  std::string digits = std::to_string(number < 0 ? 0 : number % 10000);
  return std::string(4 - digits.size(), '0') + digits;
}

std::string Folded(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = FoldChar(c);
  return out;
}

}  // namespace

std::string EntryListKey(const DateKey& date, int32_t number) {
  std::string key;
  key += static_cast<char>(date.century + 1);
  key += static_cast<char>(date.yearInCentury + 1);
  key += static_cast<char>(date.month);
  key += static_cast<char>(date.day);
  return key + FourDigits(number);
}

std::string PersonListKey(const PrintPerson& person) {
  std::string name = PrintPersonNameKey(person);
  name.resize(kPrintPersonTextLength, ' ');
  return name + FourDigits(person.Number);
}

std::string CodeListKey(const std::string& code) { return code; }

int32_t ListKeyNumber(std::string_view key) {
  if (key.size() < 4) return 0;
  int32_t n = 0;
  for (char c : key.substr(key.size() - 4)) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

bool KeyedList::Before(const std::string& a, const std::string& b) const {
  if (order_ == Order::Folded) {
    const std::string fa = Folded(a), fb = Folded(b);
    if (fa != fb) return fa < fb;
  }
  // Unsigned byte order, so that Windows-1252 letters come after ASCII as in the files.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

void KeyedList::Clear() {
  keys_.clear();
  selected_ = -1;
}

int KeyedList::Add(const std::string& key) {
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key,
                                   [this](const std::string& a, const std::string& b) { return Before(a, b); });
  const int row = static_cast<int>(at - keys_.begin());
  if (at != keys_.end() && *at == key) return row;
  keys_.insert(at, key);
  if (selected_ >= row) ++selected_;
  return row;
}

void KeyedList::RemoveAt(int row) {
  if (row < 0 || row >= size()) return;
  keys_.erase(keys_.begin() + row);
  if (selected_ == row) {
    selected_ = -1;
  } else if (selected_ > row) {
    --selected_;
  }
}

int KeyedList::Find(const std::string& key) const {
  const auto it = std::find(keys_.begin(), keys_.end(), key);
  return it == keys_.end() ? -1 : static_cast<int>(it - keys_.begin());
}

int KeyedList::FindNumber(int32_t number) const {
  for (int row = 0; row < size(); ++row) {
    if (ListKeyNumber(At(row)) == number) return row;
  }
  return -1;
}

void KeyedList::RemoveSelected() {
  if (!HasSelection()) return;
  const int row = selected_;
  RemoveAt(row);
  if (!empty()) Select(std::max(0, row - 1));
}

}  // namespace kalvora
