// The folded form of a stored (packed, DOS code page) text in one pass: what
// SearchKey(ShippedText(packed)) gives, without the three intermediate copies. The searches
// fold every record they test, so this is most of their time.
#pragma once

#include <string>
#include <string_view>

namespace kalvora {

// Unpacks, converts and folds `packed` into `out` (its memory is kept for the next call);
// "SS" stays "SS" here, as in the stored name whose parts DisplayName turns around.
void FoldShippedChars(std::string_view packed, std::string& out);
// Every "SS" to "ß", left to right, as SearchKey does last.
void FoldDoubleS(std::string& folded);
// Both: the same bytes as SearchKey(ShippedText(packed)).
void FoldShippedText(std::string_view packed, std::string& out);

}  // namespace kalvora
