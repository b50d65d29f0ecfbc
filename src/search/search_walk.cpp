#include "search/search_walk.h"

#include <algorithm>

#include "search/index_cursor.h"
#include "search/text_cache.h"

namespace kalvora {

int32_t ProgressBarWidth(int32_t count, int32_t total, int32_t width) {
  if (count >= total || total <= 0) return width;
  if (count <= 0) return 0;
  return static_cast<int32_t>((static_cast<int64_t>(count) * width * 2 + total) / (2 * static_cast<int64_t>(total)));
}

SearchOutcome RunSearch(const SearchRun& run, SearchObserver& observer) {
  SearchOutcome outcome;
  int32_t total = 0;
  bool later_pass_skips = false;
  for (size_t i = 0; i < run.passes.size(); ++i) {
    total += IndexCursor(run.store, run.file, run.passes[i].index).Count();
    if (i > 0 && run.passes[i].skipSeen) later_pass_skips = true;
  }
  observer.Open(run.progressTitle, total);

  // The references met by the passes so far, kept only when a later pass needs them; sorted
  // before each pass that looks them up.
  std::vector<int32_t> seen;
  int32_t count = 0;
  std::string bytes;
  for (const WalkPass& pass : run.passes) {
    if (pass.skipSeen) std::sort(seen.begin(), seen.end());
    const size_t seen_before = seen.size();
    IndexCursor cursor(run.store, run.file, pass.index);
    bool more = cursor.Seek(pass.from);
    while (more && !outcome.cancelled && !outcome.stopped) {
      observer.Pump();
      if (observer.Cancelled()) {
        outcome.cancelled = true;
        break;
      }
      if (!pass.to.empty() && cursor.key() > pass.to) break;
      ++count;
      observer.Step(count);
      if (pass.skipSeen && std::binary_search(seen.begin(), seen.begin() + static_cast<std::ptrdiff_t>(seen_before),
                                              cursor.reference())) {
        more = cursor.Next();
        continue;
      }
      if (later_pass_skips) seen.push_back(cursor.reference());
      const bool caching = run.cache && run.prefilter;
      if (caching) {
        if (const std::string* folded = run.cache->Find(run.file, cursor.reference());
            folded && !run.prefilter(*folded)) {
          ++outcome.examined;
          more = cursor.Next();
          continue;
        }
      }
      // A record that cannot be read is passed over: the rest of the file is still worth
      // searching, and the count tells the caller that something was left out.
      SearchHit hit;
      TestResult result = TestResult::kUnreadable;
      std::string folded;
      if (cursor.Read(bytes)) result = run.test(bytes, hit, caching ? &folded : nullptr);
      if (caching && result != TestResult::kUnreadable && !folded.empty())
        run.cache->Put(run.file, cursor.reference(), std::move(folded));
      if (result == TestResult::kUnreadable) {
        ++outcome.skipped;
      } else {
        ++outcome.examined;
      }
      if (result == TestResult::kHit) {
        ++outcome.hits;
        hit.kind = run.kind;
        hit.reference = cursor.reference();
        if (observer.ShowHit(run.resultTitle, hit) != 1) {
          outcome.stopped = true;
          break;
        }
        // The result dialog may have used the file and moved the cursor.
        if (!cursor.Reposition()) break;
      }
      more = cursor.Next();
    }
    if (outcome.cancelled || outcome.stopped) break;
  }
  observer.Close();
  return outcome;
}

}  // namespace kalvora
