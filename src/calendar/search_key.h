#pragma once

#include <string>
#include <string_view>

namespace kalvora {

// The character upper-casing of the date and character library: a-z to A-Z and the
// Windows-1252 small letters to their capitals; "ß", "µ" and everything else stay.
char UpperAnsiChar(char c);

// Accented letters fold to their base capital (ä á à â å -> A, ç -> C, ë é è ê -> E,
// ï í ì î -> I, ñ -> N, ö ó ò ô -> O, ü ú ù û -> U, capitals alike), then the character is
// upper-cased with UpperAnsiChar.
char FoldChar(char c);

// The key under which names and keywords are compared and indexed: FoldChar on every
// character, then every "SS" becomes "ß". Müller and MULLER, Strasse and Straße give one key.
std::string SearchKey(std::string_view text);

// Upper-casing that keeps the umlauts: a-z, ä å é ö ü ç ñ to their capitals, the other accented
// small letters to the plain capital (á -> A, ÿ -> Y); everything else unchanged.
char UpperChar(char c);

}  // namespace kalvora
