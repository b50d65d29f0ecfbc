// The almanac fixture set with the rows of tests/fixtures/search added, built and opened once
// per test program, a few diary entries in its user files, and an observer that records what
// a search run reports.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "almanac/almanac_files.h"
#include "almanac/user_files.h"
#include "search/search_walk.h"
#include "store/store.h"
#include "../support/fixture_set.h"

namespace kalvora::testing {

// The fixture almanac with the search rows added, built once per test program.
inline const std::filesystem::path& SearchFixture() {
  static const std::filesystem::path dir = BuildFixtureSet("built-search", "search");
  return dir;
}

// A private copy of the built set.
inline std::string SearchFixtureCopy(const std::string& name) { return FixtureCopy(name, SearchFixture()); }

inline PersonalEntry Entry(int number, const DateKey& date, const std::string& name, const std::string& text) {
  PersonalEntry e;
  e.Number = number;
  e.Date = date;
  e.Name = name;
  e.Text = text;
  return e;
}

// The diary entries the diary searches look at (program text, Windows-1252).
inline void AddDiaryEntries(UserFiles& user) {
  bool added = false;
  (void)user.StoreEntry(Entry(1, DateKey::FromYmd(1990, 5, 3), "M\xFCller", "Umzug nach Ulm"), added);
  (void)user.StoreEntry(Entry(2, DateKey::FromYmd(1991, 6, 4), "MULLER", "Geburtstag feiern"), added);
  (void)user.StoreEntry(Entry(3, DateKey::FromYmd(1992, 7, 5), "Mueller", "Zahnarzt in Ulm"), added);
  (void)user.StoreEntry(Entry(4, DateKey::FromYmd(1993, 8, 6), "Schmidt", "Fahrt nach\r\nUlm"), added);
}

// The store session of the test program.
inline StoreSession& SearchStore() { return StartStore(); }

// The fixture opened once: almanac files, and user files holding AddDiaryEntries.
struct OpenFixture {
  AlmanacFiles almanac;
  UserFiles user;
  std::string dir;
  OpenFixture() {
    dir = SearchFixtureCopy("open");
    if (!almanac.Open(SearchStore(), dir)) std::fprintf(stderr, "fixture almanac did not open\n");
    if (!user.Open(SearchStore(), dir)) std::fprintf(stderr, "fixture user files did not open\n");
    AddDiaryEntries(user);
  }
};

inline OpenFixture& Fixture() {
  static OpenFixture* fixture = new OpenFixture();
  return *fixture;
}

// Records a run; answers every hit with `answer` and cancels once `cancelAfter` pumps happened.
class RecordingObserver : public SearchObserver {
 public:
  std::vector<std::string> opened;
  std::vector<int32_t> totals;
  std::vector<int32_t> steps;
  std::vector<SearchHit> hits;
  std::vector<std::string> hitTitles;
  int closes = 0;
  int pumps = 0;
  int answer = 1;
  int cancelAfter = -1;

  void Open(const std::string& title, int32_t total) override {
    opened.push_back(title);
    totals.push_back(total);
  }
  void Step(int32_t count) override { steps.push_back(count); }
  void Pump() override { ++pumps; }
  bool Cancelled() override { return cancelAfter >= 0 && pumps > cancelAfter; }
  int ShowHit(const std::string& title, const SearchHit& hit) override {
    hitTitles.push_back(title);
    hits.push_back(hit);
    return answer;
  }
  void Close() override { ++closes; }

  std::vector<std::string> Headings() const {
    std::vector<std::string> out;
    for (const SearchHit& h : hits) out.push_back(h.texts.heading);
    return out;
  }
};

}  // namespace kalvora::testing
