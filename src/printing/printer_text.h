// The remembered printer: device, driver and port joined by commas ("name,CUPS,queue").
#pragma once

#include <string>
#include <string_view>

namespace kalvora {

struct PrinterId {
  std::string device;
  std::string driver;
  std::string port;
  bool Complete() const { return !device.empty() && !driver.empty() && !port.empty(); }
  friend bool operator==(const PrinterId&, const PrinterId&) = default;
};

inline constexpr std::size_t kDeviceTextLength = 128;

// Splits at the commas, blanks after a comma skipped; missing fields stay empty.
PrinterId ParseDeviceText(std::string_view text);
// Joined without blanks and cut to 128 characters.
std::string DeviceText(const PrinterId& printer);
// The line of the printer lists: "device an port".
std::string PrinterLine(const PrinterId& printer);

}  // namespace kalvora
