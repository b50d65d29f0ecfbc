// Any bytes as KalvoraW.Ini: reading every setting and writing them back must neither crash
// nor lose the lines the program does not own.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "settings/profile_document.h"
#include "settings/settings_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  kalvora::ProfileDocument ini = kalvora::ProfileDocument::Parse(bytes);
  if (ini.Serialize() != bytes) std::abort();  // an untouched document is the file itself
  const kalvora::SettingsRecord settings = kalvora::LoadSettings(ini);
  kalvora::SaveSettings(settings, ini);
  const kalvora::ProfileDocument again = kalvora::ProfileDocument::Parse(ini.Serialize());
  kalvora::SettingsRecord reread = kalvora::LoadSettings(again);
  if (reread.Positions != settings.Positions || reread.Land != settings.Land) std::abort();
  return 0;
}
