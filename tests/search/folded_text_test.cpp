/*
 * Holds the direct folding of packed text against the longer way of unpacking it first and
 * building the search key from the result. Both must agree byte for byte. The inputs are chosen
 * words, damaged bytes and the packed texts in the fixture's person and event files, read through
 * an index cursor.
 */
#include "search/folded_text.h"

#include <gtest/gtest.h>

#include "almanac/shipped_text.h"
#include "calendar/code_pages.h"
#include "calendar/search_key.h"
#include "search/index_cursor.h"
#include "search_fixture.h"

namespace kalvora {
namespace {

// The one-pass fold must give exactly what the searches compared before it existed.
void ExpectSameFold(const std::string& packed) {
  std::string folded;
  FoldShippedText(packed, folded);
  EXPECT_EQ(folded, SearchKey(ShippedText(packed)));
}

TEST(FoldedText, EqualsSearchKeyOfTheShippedText) {
  // Split because a hex escape would take the following e as a further digit.
  for (const char* utf8 : {"Stra\xC3\x9F"
                           "e",
                           "Strasse", "SSS", "Ma\xC3\x9F", "Kl\xC3\xB6\xC3\x9F", "a", "", "\xC3\x89lise",
                           "Fa\xC3\xA7"
                           "ade, Ni\xC3\xB1o",
                           "ab ", "Messstelle"}) {
    std::string packed;
    ASSERT_TRUE(PackText(AnsiToOemText(Utf8ToAnsi(utf8)), CurrentUnpackTable(), packed)) << utf8;
    ExpectSameFold(packed);
  }
  // Both ways must also agree on bytes that PackText did not write.
  for (const std::string& damaged : {std::string("\xFF"), std::string("\xF1\x2F"), std::string(300, '\x12')})
    ExpectSameFold(damaged);

  // Every packed text of the fixture's persons and events.
  const AlmanacFiles& files = testing::Fixture().almanac;
  int texts = 0;
  for (FileBlock* fb : {files.persons(), files.events()}) {
    IndexCursor cursor(files.store(), fb, 1);
    std::string bytes;
    for (bool more = cursor.Seek(""); more; more = cursor.Next()) {
      ASSERT_TRUE(cursor.Read(bytes));
      PersonRecord p;
      EventRecord e;
      if (fb == files.persons() && UnpackPerson(bytes, p)) {
        ExpectSameFold(p.Name);
        ExpectSameFold(p.Description);
        texts += 2;
      } else if (UnpackEvent(bytes, e)) {
        ExpectSameFold(e.Text);
        ++texts;
      }
    }
  }
  // Fails if the cursors delivered too little, since an empty walk would compare nothing.
  EXPECT_GT(texts, 60);
}

}  // namespace
}  // namespace kalvora
