#include "almanac/almanac_file_layout.h"

#include "almanac/almanac_keys.h"

namespace kalvora {

KeyDescriptors AlmanacFileLayout::Descriptors() const {
  KeyDescriptors d{};
  for (size_t i = 0; i < keys.size() && i < d.size(); ++i)
    d[i] = KeyDescriptor{static_cast<uint8_t>(keys[i].first), keys[i].second};
  return d;
}

const AlmanacFileLayout& PersonFileLayout() {
  static const AlmanacFileLayout s{"Kalvora1", "Personen", 4, {{4, true}, {4, true}, {4, true}, {4, true}},
                                   PersonKey,  PersonKeys};
  return s;
}

const AlmanacFileLayout& EventFileLayout() {
  static const AlmanacFileLayout s{"Kalvora5", "Ereignis", 2, {{4, true}, {4, true}}, EventKey, EventKeys};
  return s;
}

const AlmanacFileLayout& NameFileLayout() {
  static const AlmanacFileLayout s{"Kalvora6", "Namens", 2, {{2, true}, {4, true}}, NameKey, NameKeys};
  return s;
}

const AlmanacFileLayout& HolidayFileLayout() {
  static const AlmanacFileLayout s{"Kalvora7", "Feiertage", 1, {{5, true}}, HolidayKey, HolidayKeys};
  return s;
}

}  // namespace kalvora
