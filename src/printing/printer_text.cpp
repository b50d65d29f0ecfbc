/*
 * Turns a printer's three fields into one comma-joined text and back.
 */
#include "printing/printer_text.h"

namespace kalvora {

PrinterId ParseDeviceText(std::string_view text) {
  PrinterId id;
  std::string* fields[] = {&id.device, &id.driver, &id.port};
  std::size_t field = 0;
  bool afterComma = false;
  for (char c : text) {
    // Only the first two commas split: "a,b,c,d" gives the port "c,d".
    if (c == ',' && field < 2) {
      ++field;
      afterComma = true;
      continue;
    }
    if (afterComma && c == ' ') continue;
    afterComma = false;
    *fields[field] += c;
  }
  return id;
}

std::string DeviceText(const PrinterId& printer) {
  std::string text = printer.device + "," + printer.driver + "," + printer.port;
  // The cut takes from the end, so an overlong text loses its port first.
  if (text.size() > kDeviceTextLength) text.resize(kDeviceTextLength);
  return text;
}

std::string PrinterLine(const PrinterId& printer) { return printer.device + " an " + printer.port; }

}  // namespace kalvora
