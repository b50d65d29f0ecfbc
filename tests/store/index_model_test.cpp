// Randomised comparison of the indexes against a simple ordered model, with
// every operation of the index and the tree's invariants checked after each batch.

#include <map>
#include <optional>
#include <random>
#include <set>

#include "store/store_check.h"
#include "store_fixture.h"

namespace kalvora::testing {
namespace {

using namespace store_code;
using Entry = std::pair<std::string, int32_t>;

// One index as an ordered set of (key, reference). Without duplicates the
// reference takes no part in the order, so the model compares keys only.
class IndexModel {
 public:
  explicit IndexModel(bool duplicates) : dup_(duplicates) {}

  bool Less(const Entry& a, const Entry& b) const {
    if (a.first != b.first) return a.first < b.first;  // std::string compares bytes unsigned
    return dup_ && a.second < b.second;
  }
  std::optional<Entry> Find(const Entry& e) const {
    for (auto it = Lower(e); it != set_.end() && !Less(e, *it);) return *it;
    return std::nullopt;
  }
  bool Add(const Entry& e) {
    if (Find(e)) return false;
    set_.insert(e);
    return true;
  }
  bool Remove(const Entry& e) {
    auto it = Lower(e);
    if (it == set_.end() || Less(e, *it)) return false;
    set_.erase(it);
    return true;
  }
  std::optional<Entry> After(const Entry& e) const {  // smallest entry > e
    for (auto it = Lower(e); it != set_.end(); ++it) {
      if (Less(e, *it)) return *it;
    }
    return std::nullopt;
  }
  std::optional<Entry> Before(const Entry& e) const {  // greatest entry < e
    auto it = Lower(e);
    if (it == set_.begin()) return std::nullopt;
    return *std::prev(it);
  }
  std::optional<Entry> First() const { return set_.empty() ? std::nullopt : std::optional<Entry>(*set_.begin()); }
  std::optional<Entry> Last() const { return set_.empty() ? std::nullopt : std::optional<Entry>(*set_.rbegin()); }
  size_t Size() const { return set_.size(); }
  const std::set<Entry>& All() const { return set_; }
  bool duplicates() const { return dup_; }

  // The cursor: the entry it stands on (none: before the first / after the last),
  // and whether it must find its place again from the caller's entry.
  std::optional<Entry> cursor;
  bool valid = true;

 private:
  std::set<Entry>::const_iterator Lower(const Entry& e) const {
    // set_ is ordered by (key, ref); without duplicates each key occurs once,
    // so the first entry of the key is the one.
    return set_.lower_bound(dup_ ? e : Entry{e.first, INT32_MIN});
  }
  bool dup_;
  std::set<Entry> set_;
};

struct Scenario {
  const char* name;
  std::vector<KeyDescriptor> keys;
  int alphabet;      // distinct byte values in keys
  int maxKeyLength;  // per index: min(K, this)
  int operations;
};

void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

class IndexModelTest : public StoreTest, public ::testing::WithParamInterface<Scenario> {
 protected:
  void RunScenario(uint32_t seed) {
    const Scenario& sc = GetParam();
    const int indexes = static_cast<int>(sc.keys.size());
    KeyDescriptors keys{};
    for (int i = 0; i < indexes; ++i) keys[static_cast<size_t>(i)] = sc.keys[static_cast<size_t>(i)];
    FileBlock* fb = Make("R", 32, indexes, keys);
    ASSERT_NE(fb, nullptr);
    std::vector<IndexModel> models;
    for (const auto& k : sc.keys) models.emplace_back(k.duplicates);
    std::mt19937 rng(seed);
    const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
    const auto randomKey = [&](int index) {
      const int k = std::min<int>(sc.keys[static_cast<size_t>(index - 1)].keyLength, sc.maxKeyLength);
      std::string s(static_cast<size_t>(1 + pick(k)), '\0');
      static const char bytes[] = {'\0', '\x01', 'A', 'B', 'C', 'a', '\x7F', '\x80', '\xE4', '\xFF'};
      for (char& c : s) c = bytes[pick(std::min(sc.alphabet, 10))];
      return s;
    };
    const auto existing = [&](const IndexModel& m) -> std::optional<Entry> {
      if (m.Size() == 0) return std::nullopt;
      auto it = m.All().begin();
      std::advance(it, pick(static_cast<int>(m.Size())));
      return *it;
    };
    std::vector<Entry> last(static_cast<size_t>(indexes), Entry{"", 0});

    // Cursor results: compare the store's answer with the model's.
    const auto expectStep = [&](IndexModel& m, const std::optional<Entry>& want, uint16_t endCode, int32_t ref,
                                const std::string& key, int index, const char* what) {
      if (want) {
        ASSERT_TRUE(last_.ok()) << what << " index " << index << " code " << last_.code();
        ASSERT_EQ(key, want->first) << what;
        if (m.duplicates()) {
          ASSERT_EQ(ref, want->second) << what;
        }
        last[static_cast<size_t>(index - 1)] = {key, ref};
      } else {
        ASSERT_FALSE(last_.ok()) << what << " index " << index;
        ASSERT_EQ(last_.code(), endCode) << what;
      }
      m.cursor = want;
      m.valid = true;
    };

    const int grow = sc.operations * 3 / 5;
    for (int op = 0; op < sc.operations; ++op) {
      const int index = 1 + pick(indexes);
      IndexModel& m = models[static_cast<size_t>(index - 1)];
      // Grow first, then shrink the trees again, so that splits and merges both get their turn.
      const bool growing = op < grow;
      const int addBias = growing ? 70 : 12;
      const int deleteBias = growing ? 12 : 60;
      const int roll = pick(100);
      int32_t ref = 0;
      std::string key;
      Entry& prev = last[static_cast<size_t>(index - 1)];
      if (roll < addBias) {
        Entry e{randomKey(index), 1 + pick(m.duplicates() ? 1000 : 1000000)};
        if (pick(10) == 0) {
          if (auto x = existing(m)) e = *x;
        }
        const bool added = m.Add(e);
        AddKey(fb, index, e.first, e.second);
        ASSERT_EQ(last_.ok(), added) << "add " << last_.code();
        if (!added) {
          ASSERT_EQ(last_.code(), kEntryExists);
        }
        // Without duplicates the model keeps the first reference; the store does too.
        m.valid = false;
      } else if (roll < addBias + deleteBias) {
        Entry e{randomKey(index), 1 + pick(6)};
        if (pick(5) != 0) {
          if (auto x = existing(m)) e = *x;
        }
        const bool removed = m.Remove(e);
        DeleteKey(fb, index, e.first, e.second);
        ASSERT_EQ(last_.ok(), removed) << "delete " << last_.code();
        if (!removed) {
          ASSERT_EQ(last_.code(), kDeleteNotFound);
        }
        m.valid = false;
      } else {
        switch (pick(7)) {
          case 0: {  // FindKey: the first entry of the key
            const std::string k = randomKey(index);
            const int32_t got = FindKey(fb, index, k);
            const Entry probe{k, 0};
            const std::optional<Entry> at = m.duplicates() ? m.After(probe) : m.Find(probe);
            if (at && at->first == k) {
              ASSERT_STORE_OK();
              if (m.duplicates()) {
                ASSERT_EQ(got, at->second);
              }
            } else {
              ASSERT_FALSE(last_.ok());
              ASSERT_EQ(last_.code(), kKeyNotFound);
            }
            // Where the cursor stands after a miss.
            m.cursor = m.duplicates() ? at : (at ? at : m.Before(probe));
            m.valid = true;
            break;
          }
          case 1: {  // SeekKey
            const std::string k = randomKey(index);
            SeekKey(fb, index, k, ref, key);
            const Entry probe{k, 0};
            const std::optional<Entry> want = m.Find(probe) ? m.Find(probe) : m.After(probe);
            expectStep(m, want, kSeekNotFound, ref, key, index, "seek");
            break;
          }
          case 2: {  // FindKeyAndRef
            Entry e{randomKey(index), 1 + pick(6)};
            if (pick(2) == 0) {
              if (auto x = existing(m)) e = *x;
            }
            const int dir = pick(3) - 1;
            FindKeyAndRef(fb, index, e.first, e.second, dir, ref, key);
            if (auto hit = m.Find(e)) {
              expectStep(m, hit, 0, ref, key, index, "find exact");
            } else if (dir > 0) {
              expectStep(m, m.After(e), kEndOfIndex, ref, key, index, "find next");
            } else if (dir < 0) {
              expectStep(m, m.Before(e), kStartOfIndex, ref, key, index, "find prev");
            } else {
              ASSERT_FALSE(last_.ok());
              ASSERT_EQ(last_.code(), kKeyAndRefNotFound);
              m.cursor = m.Before(e);
              m.valid = true;
            }
            break;
          }
          case 3:
          case 4: {  // a run of NextKey from the caller's last entry
            for (int steps = 1 + pick(80); steps > 0; --steps) {
              std::optional<Entry> want = !m.valid ? m.After(prev) : (m.cursor ? m.After(*m.cursor) : m.First());
              ref = prev.second;
              key = prev.first;
              NextKey(fb, index, ref, key);
              expectStep(m, want, kEndOfIndex, ref, key, index, "next");
              if (!want) break;
            }
            break;
          }
          case 5: {  // a run of PrevKey
            for (int steps = 1 + pick(80); steps > 0; --steps) {
              std::optional<Entry> want = !m.valid ? m.Before(prev) : (m.cursor ? m.Before(*m.cursor) : m.Last());
              ref = prev.second;
              key = prev.first;
              PrevKey(fb, index, ref, key);
              expectStep(m, want, kStartOfIndex, ref, key, index, "prev");
              if (!want) break;
            }
            break;
          }
          default:
            ClearKey(fb, index);
            m.cursor.reset();
            m.valid = true;
        }
      }
      if (::testing::Test::HasFatalFailure()) return;
      if (op % 500 == 499) {
        for (int i = 1; i <= indexes; ++i) {
          const store::IndexShape s = store::InspectIndex(fb, i);
          ASSERT_EQ(s.problem, "") << "index " << i << " after " << op;
          ASSERT_EQ(static_cast<size_t>(s.entries), models[static_cast<size_t>(i - 1)].Size());
          ASSERT_EQ(static_cast<size_t>(UsedKeys(fb, i)), models[static_cast<size_t>(i - 1)].Size());
        }
      }
      if (op % 3000 == 2999) {  // close and reopen: the cursors start afresh
        CloseFileBlock(fb);
        ASSERT_STORE_OK();
        OpenFileBlock(Name("R"), fb);
        ASSERT_STORE_OK();
        for (auto& mm : models) {
          mm.cursor.reset();
          mm.valid = true;
        }
      }
    }
    // A full walk of each index in both directions.
    for (int i = 1; i <= indexes; ++i) {
      const IndexModel& m = models[static_cast<size_t>(i - 1)];
      std::vector<std::string> forward;
      int32_t ref = 0;
      std::string key;
      ClearKey(fb, i);
      for (NextKey(fb, i, ref, key); last_.ok(); NextKey(fb, i, ref, key)) forward.push_back(key);
      std::vector<std::string> expected;
      for (const Entry& e : m.All()) expected.push_back(e.first);
      ASSERT_EQ(forward, expected);
      std::vector<std::string> backward;
      ClearKey(fb, i);
      for (PrevKey(fb, i, ref, key); last_.ok(); PrevKey(fb, i, ref, key)) backward.push_back(key);
      std::reverse(backward.begin(), backward.end());
      ASSERT_EQ(backward, expected);
    }
    CloseFileBlock(fb);
    ASSERT_STORE_OK();
  }
};

TEST_P(IndexModelTest, AgreesWithTheModel) {
  for (uint32_t seed : {1u, 2u}) {
    SCOPED_TRACE(seed);
    RunScenario(seed);
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, IndexModelTest,
                         ::testing::Values(
                             // Short keys from few bytes: many equal keys, deep trees of duplicates.
                             Scenario{"ShortKeys", {{2, true}, {3, false}, {1, true}}, 10, 3, 24000},
                             // 30-byte keys: few entries per page in bytes, long prefixes.
                             Scenario{"LongKeys", {{30, true}, {30, false}, {4, true}}, 4, 30, 24000},
                             // One index that grows to three levels and shrinks back.
                             Scenario{"DeepTree", {{4, true}}, 10, 4, 30000}),
                         [](const ::testing::TestParamInfo<Scenario>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace kalvora::testing
