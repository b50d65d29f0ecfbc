#pragma once

#include <string>

namespace kalvora {

// The five contact lines of the about box (0..4), cut from one built-in packed text.
std::string AboutContactLine(int index);

// The closing remarks, pages 1..4 (empty for any other number).
std::string ClosingRemarksPage(int page);

// Paging of the closing-remarks dialog: each OK press moves to the next page; pages 2..4
// are held (OK disabled) for a moment so they are not skipped unread; after page 4 it ends.
struct ClosingRemarksStep {
  bool end = false;
  int page = 0;
  bool hold = false;
};
inline ClosingRemarksStep NextClosingRemarksStep(int& counter) {
  ++counter;
  if (counter >= 5) return {true, 0, false};
  return {false, counter, counter >= 2};
}
constexpr int kClosingRemarksHoldMs = 2500;

}  // namespace kalvora
