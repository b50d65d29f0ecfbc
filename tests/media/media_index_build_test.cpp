/*
 * Writes containers into a fresh directory, lets the index be built and reads the lists back per
 * category. The expected lists show which category strings reach the index, in what order and with
 * what titles. Each test uses its own directory, because the index found there decides whether a
 * read has to build one first.
 */
#include <gtest/gtest.h>

#include "media/media_categories.h"
#include "media/media_index_build.h"
#include "media_fixture.h"

namespace kalvora {
namespace {

using testing::Container;
using testing::FixtureDocument;
using testing::FreshMediaDir;
using testing::WriteFile;

// Joins title and code so that one comparison covers content, order and the document each title
// leads to. The read is checked with EXPECT, as ASSERT cannot be used in a function that returns a
// value.
std::vector<std::string> Titles(const std::string& dir, MediaKind kind, int category) {
  std::vector<MediaListLine> lines;
  EXPECT_TRUE(ReadMediaList(dir, kind, category, lines));
  std::vector<std::string> out;
  for (const MediaListLine& l : lines) out.push_back(l.title + "|" + l.code);
  return out;
}

TEST(MediaIndexBuild, ListsEveryCategoryStringOfEveryContainer) {
  const std::string dir = FreshMediaDir("build").string();
  // Longer than the list keeps: 56 of the 60 characters come back.
  const std::string long_title = std::string(60, 'z');
  // Container A: a document in two categories, one with K = 0, one with a long title.
  WriteFile(dir + "/KalvoraA.PBm",
            Container(1, {{"A01", testing::BitmapFile(1, 1, 1, {0, 0xFFFFFF}, {1}), "Fahne", "", {"FFahne", "KKarte"}},
                          {"A02", testing::BitmapFile(1, 1, 1, {}, {0}), "Ohne", "", {}},
                          {"A03", testing::BitmapFile(1, 1, 1, {}, {0}), "Lang", "", {"F" + long_title}}}));
  // Container B: cut inside its second document's catalogue; the first stays.
  std::string b = Container(1, {{"B01", testing::BitmapFile(1, 1, 1, {}, {0}), "Erste", "", {"FAlpha"}},
                                {"B02", testing::BitmapFile(1, 1, 1, {}, {0}), "Zweite", "", {"FBeta"}}});
  // The last string of B02 loses its final three characters while its length still announces them,
  // so the catalogue of B02 cannot be read to its end.
  WriteFile(dir + "/KalvoraB.PBm", b.substr(0, b.size() - 3));
  // Not a container of this kind, and a name longer than 12 characters.
  WriteFile(dir + "/KalvoraC.PWa", Container(0, {{"C01", testing::SoundBody(4), "T", "", {"KTon"}}}));
  // With its extension this name has 16 characters, while KalvoraA.PBm has exactly 12. L01 must
  // therefore be absent from the lists below.
  WriteFile(dir + "/KalvoraLong1.PBm", Container(1, {{"L01", testing::BitmapFile(1, 1, 1, {}, {0}), "", "", {"FL"}}}));

  ASSERT_TRUE(BuildMediaIndex(dir, MediaKind::Picture));
  // Titles from both containers are merged and sorted by title, not by file. A02 has no category
  // string and appears nowhere.
  EXPECT_EQ(Titles(dir, MediaKind::Picture, 0),
            (std::vector<std::string>{"Alpha|B01", "Fahne|A01", std::string(56, 'z') + "|A03"}));
  // The same document A01 is listed again under its second category with that category's own
  // title.
  EXPECT_EQ(Titles(dir, MediaKind::Picture, 3), (std::vector<std::string>{"Karte|A01"}));
  EXPECT_TRUE(Titles(dir, MediaKind::Picture, 1).empty());
  // The sound list finds no index and builds one on the spot.
  EXPECT_EQ(Titles(dir, MediaKind::Sound, 0), (std::vector<std::string>{"Ton|C01"}));
}

TEST(MediaIndexBuild, TextTitlesAreShownInTheWindowsCharacterSet) {
  const std::string dir = FreshMediaDir("texts").string();
  FixtureDocument t{"T01",
                    "",
                    "",
                    "",
                    {"B\x81"
                     "ber",
                     "LLand"},
                    {}};  // "Über" in the DOS code page
  // The DOS code 0x9A is the capital letter, which becomes 0xDC in the Windows set. Joining the
  // character separately also keeps the hex escape from swallowing the "be" that follows, as both
  // are hex digits.
  t.categories[0] = std::string("B") + '\x9A' + "ber";
  WriteFile(dir + "/KalvoraT.PTx", Container(2, {t}));
  // No index was built beforehand, so this read has to create it.
  EXPECT_EQ(Titles(dir, MediaKind::Text, 0), (std::vector<std::string>{"\xDC"
                                                                       "ber|T01"}));
  EXPECT_EQ(Titles(dir, MediaKind::Text, 3), (std::vector<std::string>{"Land|T01"}));
}

TEST(MediaIndexBuild, NoContainersGiveEmptyListsAndSameKeysStayApart) {
  const std::string dir = FreshMediaDir("empty").string();
  // A directory without containers is a success with empty lists, not a failure.
  ASSERT_TRUE(BuildMediaIndex(dir, MediaKind::Sound));
  for (int c = 0; c < 4; ++c) EXPECT_TRUE(Titles(dir, MediaKind::Sound, c).empty());
  // With the category letter in front, both strings agree in their first 30 characters and differ
  // only in the last one.
  const std::string same(29, 'x');
  WriteFile(dir + "/KalvoraS.PWa", Container(0, {{"S01", testing::SoundBody(1), "", "", {"N" + same + "1"}},
                                                 {"S02", testing::SoundBody(1), "", "", {"N" + same + "2"}}}));
  // The earlier build left an index without titles; building again takes in the container written
  // since.
  ASSERT_TRUE(BuildMediaIndex(dir, MediaKind::Sound));
  EXPECT_EQ(Titles(dir, MediaKind::Sound, 2).size(), 2u);
  std::vector<MediaListLine> lines;
  // Sound categories are numbered 0 to 3, so 4 is the first number refused.
  EXPECT_FALSE(ReadMediaList(dir, MediaKind::Sound, 4, lines)) << "no such category";
}

// Letters and names are matched by position, so a different count would put titles under the wrong
// heading.
TEST(MediaCategories, NamesMatchTheLetters) {
  for (MediaKind kind : {MediaKind::Sound, MediaKind::Picture, MediaKind::Text})
    EXPECT_EQ(MediaCategoryNames(kind).size(), std::string(MediaCategoryLetters(kind)).size());
  EXPECT_EQ(MediaCategoryNames(MediaKind::Picture)[0], "Flaggen");
  EXPECT_EQ(MediaListCaption(MediaKind::Text), "Zusatztexte");
}

}  // namespace
}  // namespace kalvora
