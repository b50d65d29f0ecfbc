// What the command line says when the data cannot be used as asked: one German line per file
// on the error stream and exit code 1, a bad data directory named, a bad value quoted short,
// and every argument of a start with the window checked.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include "command_line_run.h"
#include "../support/fixture_set.h"
#include "app/command_line.h"

namespace kalvora {
namespace {

using PageRun = testing::CommandRun;

TEST(DataReports, AFileThatCannotBeUsedIsNamedAndTheDayPageEndsWithOne) {
  const std::string dir = testing::FixtureCopy("report-missing");
  std::filesystem::remove(dir + "/Kalvora5.DAT");
  const PageRun first = testing::RunCommandIn(dir, {"--tag", "04.07.2000"});
  // Exit code 1 goes together with a printed page: the missing file is reported, but what the
  // other files hold is still shown.
  EXPECT_EQ(first.code, 1);
  EXPECT_FALSE(first.out.empty()) << "the page is printed all the same";
  EXPECT_NE(first.err.find("Die Indizes der Personen-Datei werden aufgebaut."), std::string::npos);
  EXPECT_EQ(first.err.find("Ereignis-Datei werden aufgebaut"), std::string::npos) << "nothing is built for it";
  EXPECT_NE(first.err.find("kalvoraw: Kalvora5.DAT (Ereignis): Die Datei fehlt."), std::string::npos) << first.err;
  // The first call left its indexes on disk, so this one has none to build, yet the missing file
  // still makes it fail.
  const PageRun again = testing::RunCommandIn(dir, {"--tag", "04.07.2000"});
  EXPECT_EQ(again.code, 1);
  EXPECT_EQ(again.err.find("werden aufgebaut"), std::string::npos) << "no rebuild runs: none is announced";
}

TEST(DataReports, ABadDataDirectoryIsNamed) {
  const std::string dir = testing::FreshDir("report-dir").string();
  const std::string file = dir + "/plain";
  std::ofstream(file) << "x";
  const std::string fifo = dir + "/pipe";
  // A pipe exists but is no directory. Opening one for reading would wait for a writer, so a call
  // that tried it would hang here.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    const char* says;
  } cases[] = {{file, "ist kein Verzeichnis"}, {fifo, "ist kein Verzeichnis"}, {dir + "/missing", "gibt es nicht"}};
  for (const Case& c : cases) {
    const PageRun r = testing::RunCommandIn(c.path, {"--tag", "01.01.2000"});
    EXPECT_EQ(r.code, 1) << c.path;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

TEST(DataReports, ABadValueIsQuotedAtMostSixtyCharacters) {
  EXPECT_EQ(Quoted("kurz"), "\u201ekurz\u201c");
  // 62 characters but 65 bytes, as each ä takes two in UTF-8. The limit counts characters: 59 x
  // and one whole ä make 60, and the ellipsis comes on top. A cut after 60 bytes would split the
  // ä.
  const std::string longValue = std::string(59, 'x') + "\u00e4\u00e4\u00e4";
  EXPECT_EQ(Quoted(longValue), "\u201e" + std::string(59, 'x') + "\u00e4\u2026\u201c");
}

TEST(DataReports, AStartWithTheWindowTakesOnlyTheToolkitsOptions) {
  // A separate value such as "offscreen" must pass although a bare word such as "datei" does not.
  // The last case has its bad option behind a good one, so checking cannot stop early.
  struct Case {
    std::vector<std::string> args;
    bool ok;
  } cases[] = {
      {{}, true},
      {{"-platform", "offscreen"}, true},
      {{"-style=Fusion", "-reverse"}, true},
      {{"-x"}, false},
      {{"-h"}, false},
      {{"datei"}, false},
      {{"-platform", "offscreen", "-q"}, false},
  };
  for (const Case& c : cases) {
    std::ostringstream err;
    EXPECT_EQ(CheckWindowArguments(c.args, err), c.ok) << (c.args.empty() ? "" : c.args.back());
    // An error text appears exactly when the arguments are refused.
    EXPECT_EQ(err.str().empty(), c.ok) << err.str();
  }
}

}  // namespace
}  // namespace kalvora
