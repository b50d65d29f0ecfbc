#include "calendar/moon_zodiac.h"

#include <array>
#include <cmath>

#include "calendar/code_pages.h"
#include "calendar/search_key.h"
#include "calendar/text_utils.h"

namespace kalvora {

namespace {

// The constants of the model are fitted to this value of pi.
constexpr double Pi = 3.14159265359;
constexpr double TwoPi = 2 * Pi;

double Degrees(double x) { return x / Pi * 180; }

// The integer part, one lower for negative arguments.
double WholePart(double x) {
  const double t = std::trunc(x);
  return x < 0 ? t - 1 : t;
}

// Reduces an angle to 0 <= x < 2 pi.
double Norm(double x) { return x - WholePart(x / TwoPi) * TwoPi; }

}  // namespace

ElongationResult Elongation(const DateKey& date, double hour) {
  // Days since the end of 1900, counted from the hour.
  const double t = (DayNumberOf(date) - 694325) + (hour + 1) / 24;

  const double l0 = Norm(0.01720279138 * t + 1.727265094 + Pi);  // sun's mean longitude
  const double p = Norm(8.18559e-07 * t + 4.9100475);            // sun's perigee
  const double m = l0 - p;                                       // sun's mean anomaly
  const double s = Degrees(Norm(m + 0.0334988 * std::sin(m) + 0.000349 * std::sin(2 * m) + p));

  const double lm = Norm(0.2299715025 * t + 0.5799903637);   // moon's mean longitude
  const double n = Norm(4.186730716 - 0.0009242202907 * t);  // ascending node
  const double mm = Norm(0.228027135 * t + 0.3192905534);    // moon's mean anomaly
  const double d = lm - l0;                                  // mean elongation
  const double f = lm - n;                                   // argument of latitude

  const double lambda = lm + 0.10975939 * std::sin(mm) + 0.003728 * std::sin(2 * mm) + 0.0114895 * std::sin(2 * d) -
                        0.00323933 * std::sin(m) + 0.02223549 * std::sin(2 * d - mm) - 0.0019949 * std::sin(2 * f) +
                        0.00102625 * std::sin(2 * d - 2 * mm) + 0.000998328 * std::sin(2 * d - mm - m) +
                        0.00093026049 * std::sin(2 * d + mm) + 0.000801106 * std::sin(2 * d - m) +
                        0.000715585 * std::sin(mm - m) - 0.00053232 * std::sin(mm + m) - 0.0006073746 * std::sin(d);
  // Not reduced to 0..360: near 0° the elongation may come out a little above 360, and the
  // phase rules are tuned to that.
  const double moon = Degrees(lambda);

  ElongationResult result;
  result.elongation = moon > s ? moon - s : 360 - (s - moon);
  result.sunLongitude = s;
  return result;
}

MoonPhaseAndSignResult MoonPhaseAndSign(const DateKey& date, bool signAtEndOfDay) {
  const ElongationResult end = Elongation(date, 24.0);
  const double sun = signAtEndOfDay ? end.sunLongitude : Elongation(date, 12.0).sunLongitude;
  const double e24 = end.elongation;
  const double e0 = Elongation(date, 0.0).elongation;

  MoonPhaseAndSignResult result;
  result.sign = static_cast<int>(std::trunc(sun)) / 30;
  if (result.sign < 0 || result.sign > 11) result.sign = 0;  // 360° is 0°
  result.phase = MoonPhaseOf(e0, e24);
  return result;
}

int MoonPhaseOf(double e0, double e24) {
  if (e24 < e0) return 1;  // passed 360° and started again
  if (e0 <= 180 && e24 >= 180) return 5;
  if (e0 <= 90 && e24 >= 90) return 3;
  if (e0 <= 270 && e24 >= 270) return 7;
  if (e0 <= 90) return 2;
  if (e0 >= 90 && e24 <= 180) return 4;
  if (e0 >= 180 && e24 <= 270) return 6;
  return 8;
}

std::string MoonPhaseText(int phase, bool keepAbbreviation, bool keepLowerCase, bool dative) {
  static const std::array<const char*, 8> base = {"Neu#",     "zunehm. Neu#",  "Halb#", "zunehm. Halb#",
                                                  "Vollmond", "abnehm. Voll#", "Halb#", "abnehm. Halb#"};
  if (phase < 1 || phase > 8) return {};
  std::string text = base[phase - 1];
  if (!keepLowerCase && phase % 2 == 0) text[0] = UpperAnsiChar(text[0]);
  if (!keepAbbreviation) ReplaceAll(text, ".", dative ? "endem" : "ender");
  ReplaceAll(text, "#", "mond");
  return text;
}

std::string ZodiacName(int sign, bool genitive) {
  static const std::array<std::string, 12> nominative = [] {
    std::array<std::string, 12> n = {"Widder", "Stier",    "Zwillinge", "Krebs",     "Löwe",       "Jungfrau",
                                     "Waage",  "Skorpion", "Schütze",   "Steinbock", "Wassermann", "Fische"};
    for (auto& s : n) s = Utf8ToAnsi(s);
    return n;
  }();
  static const std::array<std::string, 12> genitiveNames = [] {
    std::array<std::string, 12> n = {"des Widders",  "des Stiers",     "der Zwillinge",   "des Krebses",
                                     "des Löwen",    "der Jungfrau",   "der Waage",       "des Skorpions",
                                     "des Schützen", "des Steinbocks", "des Wassermanns", "der Fische"};
    for (auto& s : n) s = Utf8ToAnsi(s);
    return n;
  }();
  if (sign < 0 || sign > 11) return {};
  return genitive ? genitiveNames[sign] : nominative[sign];
}

}  // namespace kalvora
