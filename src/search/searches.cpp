/*
 * Turns the criteria a user typed into a SearchRun and hands it to RunSearch. A search makes a
 * query of its criteria, names the index stretches to walk and supplies a test that unpacks a
 * stored record, matches it and, on a hit, fills in the dialog texts and the record. The person
 * search may first go through the text tables under the same observer, which is then opened and
 * closed more than once. The patron search and the name forms share one form list, so such runs
 * must not overlap.
 */
#include "search/searches.h"

#include "almanac/almanac_files.h"
#include "almanac/shipped_text.h"
#include "almanac/user_files.h"
#include "calendar/search_key.h"
#include "search/folded_text.h"
#include "search/hit_texts.h"
#include "search/text_cache.h"

namespace kalvora {
namespace {

constexpr int kDiaryIndex = 1;        // entry numbers
constexpr int kBirthIndex = 1;        // persons by birth day
constexpr int kDeathIndex = 2;        // persons by death day
constexpr int kEventDateIndex = 2;    // events by date as stored
constexpr int kNameDayIndex = 1;      // name-day entries
constexpr int kHolidayRuleIndex = 1;  // holidays by rule

WalkPass Pass(int index, std::string from = {}, std::string to = {}, bool skip_seen = false) {
  WalkPass p;
  p.index = index;
  p.from = std::move(from);
  p.to = std::move(to);
  p.skipSeen = skip_seen;
  return p;
}

// `male` only goes into the two titles and filters nothing. The passes stay at the default single
// walk of index 1 until the caller replaces them.
SearchRun MakeRun(StoreSession* store, FileBlock* file, SearchKind kind, bool male = true) {
  SearchRun run;
  run.store = store;
  run.file = file;
  run.kind = kind;
  run.progressTitle = ProgressTitle(kind, male);
  run.resultTitle = ResultTitle(kind, male);
  return run;
}

// A test over one record type: unpack, match, and on a hit the texts and the record.
template <typename Record, typename Unpack, typename Match, typename Texts>
RecordTest TestOf(Unpack unpack, Match match, Texts texts) {
  // Everything is captured by copy, so the test stays usable after TestOf has returned. The third
  // parameter is unnamed because these tests hand back no folded texts; their runs set no cache.
  return [=](std::string_view stored, SearchHit& hit, std::string*) {
    Record r;
    if (!unpack(stored, r)) return TestResult::kUnreadable;
    if (!match(r)) return TestResult::kMiss;
    hit.texts = texts(r);
    hit.record = std::move(r);
    return TestResult::kHit;
  };
}

}  // namespace

SearchOutcome RunDiarySearch(const UserFiles& user, const std::string& name, const std::string& keyword,
                             SearchObserver& observer) {
  const DiaryQuery query = MakeDiaryQuery(name, keyword);
  if (query.Empty()) return {};
  SearchRun run = MakeRun(user.store(), user.entries(), SearchKind::kDiary);
  run.passes = {Pass(kDiaryIndex)};
  run.test = TestOf<PersonalEntry>(
      UnpackEntry, [query](const PersonalEntry& e) { return MatchesDiary(e, query); }, DiaryHitTexts);
  return RunSearch(run, observer);
}

bool MatchTableTexts(const TextTables& tables, bool professions, const std::string& typed, SearchObserver& observer,
                     std::vector<int>& numbers) {
  numbers.clear();
  // The tables are numbered from 1 without gaps; their length is learnt by reading.
  const auto text_of = [&](int n, std::string& packed) {
    std::array<bool, kPersonGroups> groups{};
    return professions ? tables.ReadProfession(n, packed, groups) : tables.ReadNationality(n, packed);
  };
  std::string packed;
  // Counts by reading until the first number that fails: with three texts, 1 to 3 succeed, 4 fails
  // and the total is 3. Open needs the total beforehand, so the table is read twice.
  int total = 0;
  while (text_of(total + 1, packed)) ++total;
  // Typed text and table text both go through SearchKey, so the find below compares like with
  // like. An empty key would be found in each text.
  const std::string key = SearchKey(typed);
  observer.Open(professions ? "Suche Berufe..." : "Suche Nationen...", total);
  bool cancelled = false;
  for (int n = 1; n <= total; ++n) {
    observer.Pump();
    if (observer.Cancelled()) {
      // The matches found so far stay in `numbers`, so a caller has to go by the return value.
      cancelled = true;
      break;
    }
    observer.Step(n);
    if (text_of(n, packed) && SearchKey(ShippedText(packed)).find(key) != std::string::npos) numbers.push_back(n);
  }
  observer.Close();
  return !cancelled;
}

SearchOutcome RunPersonSearch(const AlmanacFiles& files, const PersonCriteria& criteria, SearchObserver& observer,
                              SearchTextCache* cache) {
  if (criteria.Empty()) return {};
  PersonQuery query;
  query.criteria = criteria;
  query.nameKey = SearchKey(criteria.name);
  SearchOutcome none;
  none.cancelled = true;
  if (!criteria.profession.empty() &&
      !MatchTableTexts(files.tables(), true, criteria.profession, observer, query.professions))
    return none;
  if (!criteria.nation.empty() && !MatchTableTexts(files.tables(), false, criteria.nation, observer, query.nations))
    return none;

  SearchRun run = MakeRun(files.store(), files.persons(), SearchKind::kPerson);
  // The birth-day index leaves out persons without a birth date; the death-day index holds
  // them (among all others, which the walk passes over unread).
  run.passes = {Pass(kBirthIndex), Pass(kDeathIndex, {}, {}, true)};
  const TextTables* tables = &files.tables();
  run.test = [query, tables](std::string_view stored, SearchHit& hit, std::string* folded) {
    PersonRecord p;
    if (!UnpackPerson(stored, p)) return TestResult::kUnreadable;
    bool match = MatchesPersonFields(p, query);
    // With `folded` the name texts are made even for a person the other criteria have ruled out,
    // so a later search by name with another birth year can use them. Without it they are made
    // only if the name still has to decide.
    if (folded || (match && !query.nameKey.empty())) {
      std::string texts = PersonNameTexts(p);
      match = match && NameTextsMatch(texts, query);
      if (folded) *folded = std::move(texts);
    }
    if (!match) return TestResult::kMiss;
    hit.texts = PersonHitTexts(p, *tables);
    hit.record = std::move(p);
    return TestResult::kHit;
  };
  if (cache && !query.nameKey.empty()) {
    // Must come before the walk: it drops texts kept for other files, where the same reference
    // could mean another record.
    cache->Bind(&files);
    run.cache = cache;
    // This checks the name alone. As the test requires the name as well, a failure here means that
    // the test would fail too.
    run.prefilter = [query](const std::string& texts) { return NameTextsMatch(texts, query); };
  }
  return RunSearch(run, observer);
}

SearchOutcome RunEventSearch(const AlmanacFiles& files, const EventCriteria& criteria, SearchObserver& observer,
                             SearchTextCache* cache) {
  if (criteria.Empty()) return {};
  const EventQuery query = MakeEventQuery(criteria);
  SearchRun run = MakeRun(files.store(), files.events(), SearchKind::kEvent);
  // The years act through the two index keys; the test below decides by the text alone.
  run.passes = {Pass(kEventDateIndex, EventStartKey(criteria.fromYear), EventEndKey(criteria.toYear))};
  run.test = [query](std::string_view stored, SearchHit& hit, std::string* folded) {
    EventRecord e;
    if (!UnpackEvent(stored, e)) return TestResult::kUnreadable;
    std::string text;
    FoldShippedText(e.Text, text);
    const bool match = MatchesFoldedEventText(text, query);
    // Moved out only after matching, and handed over on a miss as well, so that a later search can
    // skip the record by its text.
    if (folded) *folded = std::move(text);
    if (!match) return TestResult::kMiss;
    hit.texts = EventHitTexts(e);
    hit.record = std::move(e);
    return TestResult::kHit;
  };
  if (cache) {
    cache->Bind(&files);
    run.cache = cache;
    run.prefilter = [query](const std::string& text) { return MatchesFoldedEventText(text, query); };
  }
  return RunSearch(run, observer);
}

void PrepareName(const AlmanacFiles& files, std::string& name, bool& male) {
  if (!name.empty()) name[0] = UpperChar(name[0]);
  if (name.empty()) return;
  const NameSex sex = GuessSex(files, name);
  if (sex == NameSex::kMale) male = true;
  if (sex == NameSex::kFemale) male = false;
}

SearchOutcome RunPatronSearch(const AlmanacFiles& files, const PatronCriteria& criteria, SearchObserver& observer) {
  FormList& forms = TheFormList();
  forms.Clear();
  if (!criteria.name.empty() && criteria.withForms &&
      !RunFormExpansion(files, criteria.male, criteria.name, forms, observer)) {
    forms.Clear();
    SearchOutcome cancelled;
    cancelled.cancelled = true;
    return cancelled;
  }
  // The query is given the address of the form list, so the list is cleared only after the walk
  // has ended.
  const PatronQuery query =
      MakePatronQuery(criteria.name, criteria.male, criteria.patronOf, criteria.withForms, &forms);
  SearchRun run = MakeRun(files.store(), files.names(), SearchKind::kNamePatron, criteria.male);
  run.passes = {Pass(kNameDayIndex)};
  // Entries marked as name forms are unpacked and count as examined, but are never a hit.
  run.test = TestOf<NameRecord>(
      UnpackName, [query](const NameRecord& r) { return !r.IsNameForm && MatchesPatron(r, query); }, PatronHitTexts);
  SearchOutcome outcome = RunSearch(run, observer);
  forms.Clear();
  return outcome;
}

SearchOutcome RunHolidaySearch(const AlmanacFiles& files, const std::string& country, const std::string& feast,
                               SearchObserver& observer) {
  const HolidayQuery query = MakeHolidayQuery(country, feast);
  if (query.Empty()) return {};
  SearchRun run = MakeRun(files.store(), files.holidays(), SearchKind::kHoliday);
  run.passes = {Pass(kHolidayRuleIndex)};
  run.test = TestOf<HolidayRecord>(
      UnpackHoliday, [query](const HolidayRecord& h) { return MatchesHoliday(h, query); }, HolidayHitTexts);
  return RunSearch(run, observer);
}

bool CollectNameForms(const AlmanacFiles& files, const std::string& name, bool male, SearchObserver& observer) {
  ClearFormList();
  // An empty name is not a cancellation: the result is true with an empty list.
  if (name.empty()) return true;
  return RunFormExpansion(files, male, name, TheFormList(), observer);
}

}  // namespace kalvora
