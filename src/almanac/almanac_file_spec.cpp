#include "almanac/almanac_file_spec.h"

#include "almanac/almanac_keys.h"

namespace kalvora {

KeyDescriptors AlmanacFileSpec::Descriptors() const {
  KeyDescriptors d{};
  for (size_t i = 0; i < keys.size() && i < d.size(); ++i)
    d[i] = KeyDescriptor{static_cast<uint8_t>(keys[i].first), keys[i].second};
  return d;
}

const AlmanacFileSpec& PersonFileSpec() {
  static const AlmanacFileSpec s{"Kalvora1", "Personen", 4,
                                 {{4, true}, {4, true}, {4, true}, {4, true}}, PersonKey};
  return s;
}

const AlmanacFileSpec& EventFileSpec() {
  static const AlmanacFileSpec s{"Kalvora5", "Ereignis", 2, {{4, true}, {4, true}}, EventKey};
  return s;
}

const AlmanacFileSpec& NameFileSpec() {
  static const AlmanacFileSpec s{"Kalvora6", "Namens", 2, {{2, true}, {4, true}}, NameKey};
  return s;
}

const AlmanacFileSpec& HolidayFileSpec() {
  static const AlmanacFileSpec s{"Kalvora7", "Feiertage", 1, {{5, true}}, HolidayKey};
  return s;
}

}  // namespace kalvora
