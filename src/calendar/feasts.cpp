#include "calendar/feasts.h"

#include <vector>

#include "calendar/code_pages.h"

namespace kalvora {

namespace {

int Mod(int a, int n) {
  const int r = a % n;
  return r < 0 ? r + n : r;
}

}  // namespace

DayNumber EasterDayNumber(int year) {
  // The century constants M and N of Gauss's rule, computed rather than looked up; for the
  // centuries 15 to 22 they are 22/2, 22/2, 23/3, 23/4, 24/5, 24/5, 24/6 and 25/0.
  const int century = year / 100;
  const int p = (13 + 8 * century) / 25;
  const int q = century / 4;
  const int bigM = Mod(15 - p + century - q, 30);
  const int bigN = Mod(4 + century - q, 7);

  const int a = Mod(year, 19);
  const int b = Mod(year, 4);
  const int k = Mod(year, 7);
  const int d = Mod(19 * a + bigM, 30);
  const int e = Mod(2 * b + 4 * k + 6 * d + bigN, 7);
  const int x = 22 + d + e;
  if (x <= 31) return DayNumberOfYmd(year, 3, x);
  int day = x - 31;
  if (day == 26)
    day = 19;
  else if (d == 28 && e == 6 && a > 10)
    day = 18;
  return DayNumberOfYmd(year, 4, day);
}

DayNumber FirstAdventDayNumber(int year) {
  // The fourth Sunday before Christmas Day.
  const DayNumber christmas = DayNumberOfYmd(year, 12, 25);
  return christmas - MondayWeekdayOf(christmas) - 21;
}

DayNumber WeekdayOnOrAfter(int weekday, int day, int month, int year) {
  const DayNumber d = DayNumberOfYmd(year, month, day);
  const int w = MondayWeekdayOf(d);
  if (weekday < w) weekday += 7;
  return d + weekday - w;
}

DayNumber NthWeekdayOfMonth(int n, int weekday, int month, int year) {
  const DayNumber d = DayNumberOfYmd(year, month, 1);
  const int w = MondayWeekdayOf(d);
  if (w <= weekday) --n;
  return d + 7 * n + weekday - w;
}

namespace {

enum Who { All, Kath, Ref };
// DeAt: a public holiday in Germany and Austria, in Switzerland only in some cantons.
enum Red { Never, Always, KathOnly, DeAt };

constexpr unsigned CD = 1u << CountryDeutschland;
constexpr unsigned CA = 1u << CountryOesterreich;
constexpr unsigned CS = 1u << CountrySchweiz;
constexpr unsigned CAll = CD | CA | CS;

// One fixed-date rule. Names that differ by confession, country or year are built in
// FixedName below; here they carry the Catholic (or only) name.
struct FixedRule {
  int month;
  int day;
  const char* name;  // UTF-8
  unsigned countries;
  Who who;
  Red red;
};

constexpr FixedRule FixedRules[] = {
    {1, 1, "Neujahr", CAll, All, Always},
    {1, 2, "Berchtoldstag", CS, All, Always},
    {1, 6, "Hl. 3 Könige", CAll, Kath, Never},
    {1, 23, "Mariä Vermählung", CAll, Kath, Never},
    {2, 2, "Mariä Lichtmeß", CAll, All, Never},
    {2, 3, "Blasiussegen", CAll, All, Never},
    {2, 5, "Brotsegnung", CAll, All, Never},
    {2, 11, "Unsere Liebe Frau von Lourdes", CAll, Kath, Never},
    {2, 14, "Valentinstag", CAll, All, Never},
    {2, 22, "Kathedra Petri", CAll, Kath, Never},
    {3, 19, "Josephstag", CAll, All, Never},
    {3, 25, "Mariä Verkündigung", CAll, All, Never},
    {4, 25, "Markustag", CAll, All, Never},
    {4, 26, "Mutter des Guten Rates", CAll, Kath, Never},
    {5, 1, "Maifeiertag", CAll, All, DeAt},
    {5, 4, "St. Florian", CAll, All, Never},
    {5, 11, "Mamertus (Eisheiliger)", CAll, All, Never},
    {5, 12, "Pankratius (Eisheiliger)", CAll, All, Never},
    {5, 13, "Servatius (Eisheiliger)", CAll, All, Never},
    {5, 24, "Maria Hilfe", CAll, Kath, Never},
    {6, 9, "Maria, Mutter der Gnade", CAll, Kath, Never},
    {6, 17, "Gedenktag", CD, All, Never},
    {6, 24, "Johannistag", CD, All, Never},
    {6, 27, "Siebenschläfer", CAll, All, Never},
    {6, 29, "Peter und Paul", CAll, All, Never},
    {7, 2, "Mariä Heimsuchung", CAll, Kath, Never},
    {7, 5, "Sieben Freuden Marias", CAll, Kath, Never},
    {7, 16, "Maria vom Berge Karmel", CAll, Kath, Never},
    {8, 1, "Bundesfeier", CS, All, Never},
    {8, 2, "Portiunkula", CAll, Kath, Never},
    {8, 5, "Maria Schnee", CAll, Kath, Never},
    {8, 6, "Verklärung des Herrn", CAll, Kath, Never},
    {8, 15, "Mariä Himmelfahrt", CAll, Kath, Always},
    {8, 22, "Maria Königin", CAll, Kath, Never},
    {9, 8, "Mariä Geburt", CAll, Kath, Never},
    {9, 12, "Maria Namen", CAll, Kath, Never},
    {9, 14, "Kreuzerhöhung", CAll, Kath, Never},
    {9, 15, "Schmerzen Mariä", CAll, Kath, Never},
    {9, 24, "Maria Barmherzigkeit", CAll, Kath, Never},
    {10, 3, "Tag der Wiedervereinigung", CD, All, Always},
    {10, 7, "Rosenkranzfest", CAll, Kath, Never},
    {10, 12, "Unsere Liebe Frau von der Säule", CAll, Kath, Never},
    {10, 26, "Nationalfeiertag", CA, All, Always},
    {10, 31, "Reformationstag", CD, Ref, Never},
    {11, 1, "Allerheiligen", CAll, All, KathOnly},
    {11, 2, "Allerseelen", CAll, All, Never},
    {11, 11, "Martinstag", CAll, All, Never},
    {11, 20, "Tag der Rechte des Kindes", CAll, All, Never},
    {11, 21, "Unsere Liebe Frau in Jerusalem", CAll, Kath, Never},
    {12, 1, "Welt-Aids-Tag", CAll, All, Never},
    {12, 6, "St. Nikolaus", CAll, All, Never},
    {12, 8, "Mariä Empfängnis", CAll, Kath, Never},
    {12, 24, "Heiliger Abend", CAll, All, Never},
    {12, 25, "Weihnachten", CAll, All, Always},
    {12, 26, "Stephanstag", CAll, All, Always},
    {12, 28, "Unschuldige Kinder", CAll, All, Never},
    {12, 31, "Silvester", CAll, All, Never},
};

bool Applies(unsigned countries, Who who, int confession, int country) {
  if (country < 0 || country > 2 || !(countries & (1u << country))) return false;
  if (who == Kath) return confession == ConfessionKatholisch;
  if (who == Ref) return confession == ConfessionReformiert;
  return true;
}

bool IsRed(Red red, int confession, int country) {
  return red == Always || (red == KathOnly && confession == ConfessionKatholisch) ||
         (red == DeAt && country != CountrySchweiz);
}

Feast Make(const char* utf8Name, bool holiday) { return Feast{Utf8ToAnsi(utf8Name), holiday}; }

// The name of a fixed-date rule for this year, country and confession; nullptr when the
// rule's year condition leaves the day without a name.
const char* FixedName(const FixedRule& rule, int year, int confession, int country) {
  const int md = rule.month * 100 + rule.day;
  const bool ref = confession == ConfessionReformiert;
  switch (md) {
    case 202:
      return ref ? "Lichtmeß" : rule.name;
    case 325:
      return ref ? "Verkündigung des Herrn" : rule.name;
    case 425:
      return year >= 1969 ? rule.name : "Großer Bittag";
    case 501:
      if (country == CountryOesterreich) return "Staatsfeiertag";
      if (country == CountrySchweiz) return "Tag der Arbeit";
      return rule.name;
    case 617:
      return year <= 1990 ? rule.name : nullptr;
    case 1003:
      return year >= 1990 ? rule.name : nullptr;
    case 1026:
      return year >= 1964 ? rule.name : nullptr;
    default:
      return rule.name;
  }
}

}  // namespace

Feast FeastName(DayNumber n, int confession, int country) {
  const DateKey date = DateKeyOf(n);
  const int year = YearOf(date);
  const DayNumber easter = EasterDayNumber(year);
  const DayNumber advent = FirstAdventDayNumber(year);
  const bool kath = confession == ConfessionKatholisch;
  const bool ref = confession == ConfessionReformiert;

  // Feasts that move with Easter and Advent come first: Easter on 25 March is "Ostern".
  struct MovableRule {
    DayNumber day;
    const char* name;
    unsigned countries;
    Who who;
    Red red;
  };
  const MovableRule movable[] = {
      {easter - 48, "Rosenmontag", CAll, All, Never},
      {easter - 47, country == CountrySchweiz ? "Fasnachtsdienstag" : "Faschingsdienstag", CAll, All, Never},
      {easter - 46, "Aschermittwoch", CAll, All, Never},
      {easter - 7, "Palmsonntag", CAll, All, Never},
      {easter - 3, "Gründonnerstag", CAll, All, Never},
      {easter - 2, "Karfreitag", CAll, All, Always},
      {easter, "Ostern", CAll, All, Never},
      {easter + 1, "Ostermontag", CAll, All, Always},
      {easter + 39, ref ? "Auffahrt" : "Christi Himmelfahrt", CAll, All, Always},
      {easter + 49, "Pfingsten", CAll, All, Never},
      {easter + 50, "Pfingstmontag", CAll, All, Always},
      {easter + 56, "Dreifaltigkeit", CAll, Kath, Never},
      {easter + 60, "Fronleichnam", CAll, All, KathOnly},
      {easter + 68, "Herz-Jesu-Fest", CAll, Kath, Never},
      {easter + 69, "Herz Mariä", CAll, Kath, Never},
      {advent, "1. Advent", CAll, All, Never},
      {advent + 7, "2. Advent", CAll, All, Never},
      {advent + 14, "3. Advent", CAll, All, Never},
      {advent + 21, "4. Advent", CAll, All, Never},
      {NthWeekdayOfMonth(2, 7, 5, year), "Muttertag", CS, All, Never},
      {NthWeekdayOfMonth(3, 7, 9, year), "Eidg. Bettag", CS, All, Never},
      {advent - 14, "Volkstrauertag", CD, All, Never},
      {advent - 11, "Buß- und Bettag", CD, All, Never},
      {advent - 7, kath ? "Christkönig" : "Totensonntag", CAll, All, Never},
  };
  for (const MovableRule& rule : movable)
    if (rule.day == n && Applies(rule.countries, rule.who, confession, country))
      return Make(rule.name, IsRed(rule.red, confession, country));

  for (const FixedRule& rule : FixedRules) {
    if (rule.month != date.month || rule.day != date.day) continue;
    if (!Applies(rule.countries, rule.who, confession, country)) continue;
    if (const char* name = FixedName(rule, year, confession, country))
      return Make(name, IsRed(rule.red, confession, country));
  }

  // Sundays and weekdays counted within a month.
  if (n == WeekdayOnOrAfter(7, 6, 1, year)) {
    if (year >= 1969) return Make("Taufe des Herrn", false);
    if (year >= 1921) return Make("Fest der hl. Familie", false);
  }
  if (n == WeekdayOnOrAfter(5, 1, 3, year)) return Make("Weltgebetstag der Frauen", false);
  if (country == CountryDeutschland && n == NthWeekdayOfMonth(1, 7, 10, year)) return Make("Erntedankfest", false);
  if (country == CountrySchweiz && ref && n == WeekdayOnOrAfter(7, 31, 10, year))
    return Make("Reformations- Sonntag", false);
  return {};
}

}  // namespace kalvora
