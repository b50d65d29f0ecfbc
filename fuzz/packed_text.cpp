// Packed texts come from data files that may be damaged: unpacking any bytes must stay
// within bounds, and what can be packed again must unpack to itself.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "calendar/packed_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string text = kalvora::UnpackText(bytes, kalvora::DefaultUnpackTable());
  if (text.size() > 255) std::abort();
  std::string packed;
  if (kalvora::PackText(text, kalvora::DefaultUnpackTable(), packed) &&
      kalvora::UnpackText(packed, kalvora::DefaultUnpackTable()) != text)
    std::abort();
  return 0;
}
