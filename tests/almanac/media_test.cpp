/*
 * Tests the lookup and reading of media documents and the index of their titles. Container images
 * are built in memory and either written to a fresh directory, where the lookup finds them by file
 * name, or wrapped in a MemoryContainer for the readers. A lookup goes from the code's first
 * character to a container, then through its directory to an offset, where the document is read.
 * The index test needs the program's shared store session and closes the index before each
 * reopening.
 */
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "almanac/field_codec.h"
#include "almanac/media_container.h"
#include "almanac/media_index.h"
#include "almanac/text_tables.h"
#include "../support/fixture_set.h"

namespace kalvora {
namespace {

using testing::FreshDir;

// A picture container image: directory of the given codes, each document a minimal bitmap
// file followed by its catalogue block.
std::string PictureContainer(const std::vector<std::string>& codes) {
  // Two writers are used because each offset depends on the documents already written: it is taken
  // from the length of docs before the new document is added. A directory entry takes 7 bytes, 3
  // for the code and 4 for the offset, so codes must have three characters or every offset is
  // wrong.
  FieldWriter dir, docs;
  dir.Word(static_cast<uint16_t>(codes.size()));
  const uint32_t start = static_cast<uint32_t>(2 + 7 * codes.size());
  for (const std::string& code : codes) {
    dir.Raw(code);
    dir.Long(static_cast<int32_t>(start + docs.bytes().size()));
    docs.Raw("BM");
    // The size in the bitmap header counts the header too: 2 for BM, 4 for this number and 4 for
    // abcd make 10. The catalogue block starts right behind it.
    docs.Long(10);
    docs.Raw("abcd");
    docs.String("Titel " + code);
    docs.String("Beschreibung");
    docs.Byte(2);
    docs.String("PErster");
    docs.String("KZweiter");
  }
  return dir.bytes() + docs.bytes();
}

void Write(const std::string& path, const std::string& bytes) {
  // The stream is a temporary, closed at the end of the statement, so the file is complete when
  // the next line looks it up.
  std::ofstream(path, std::ios::binary).write(bytes.data(), bytes.size());
}

TEST(MediaContainer, TheFirstCharacterSelectsTheContainer) {
  std::string dir = FreshDir("media-select").string();
  Write(dir + "/KalvoraA.PBm", PictureContainer({"A01", "B01"}));
  Write(dir + "/KalvoraB.PBm", PictureContainer({}));
  MediaDirectoryEntry e;
  EXPECT_TRUE(FindMediaDocument(dir, MediaKind::Picture, "A01", e));
  // Two entries put the first document at 2 + 2 * 7 = 16.
  EXPECT_EQ(e.offset, 2u + 14);
  EXPECT_FALSE(FindMediaDocument(dir, MediaKind::Picture, "B01", e))
      << "B01 is looked up only in container B, which has N = 0";
  EXPECT_FALSE(FindMediaDocument(dir, MediaKind::Sound, "A01", e)) << "other kind";
  EXPECT_FALSE(FindMediaDocument(dir, MediaKind::Picture, "A0", e)) << "short code";
  // Only letters and digits name a container: nothing else reaches the file system.
  for (const std::string& code : {std::string("/01"), std::string(".01"), std::string("*01"), std::string("\\01"),
                                  std::string("\xC4"
                                              "01"),
                                  std::string("\0"
                                              "01",
                                              3)})
    EXPECT_EQ(MediaContainerName(MediaKind::Picture, code), "") << code;
  // The letter goes into the file name as given, without a change of case.
  EXPECT_EQ(MediaContainerName(MediaKind::Text, "z9x"), "Kalvoraz.PTx");
}

TEST(MediaContainer, OnlyRegularFilesAreRead) {
  // A pipe would block the lookup for good; a directory is no container either.
  std::string dir = FreshDir("media-special").string();
  ASSERT_EQ(::mkfifo((dir + "/KalvoraA.PWa").c_str(), 0600), 0);
  std::filesystem::create_directory(dir + "/KalvoraA.PBm");
  // The plain tables open files by a route of their own, so they need the same test of the file
  // type.
  ASSERT_EQ(::mkfifo((dir + "/Kalvora4.Dat").c_str(), 0600), 0);
  MediaDirectoryEntry e;
  EXPECT_FALSE(FindMediaDocument(dir, MediaKind::Sound, "A01", e));
  EXPECT_FALSE(FindMediaDocument(dir, MediaKind::Picture, "A01", e));
  PlainTable places;
  EXPECT_FALSE(places.Open(dir + "/Kalvora4.Dat", kPlaceRecordSize));
}

TEST(MediaContainer, RecordReferencesAreTestedCodeByCode) {
  std::string dir = FreshDir("media-refs").string();
  Write(dir + "/KalvoraC.PBm", PictureContainer({"C02"}));
  // C01 is missing from the container but C02 is there: one code that is found is enough. The
  // arguments are sounds, pictures and texts, in that order.
  EXPECT_TRUE(HasMediaDocument(dir, "", "C01C02", ""));
  EXPECT_FALSE(HasMediaDocument(dir, "", "C01", ""));
  EXPECT_FALSE(HasMediaDocument(dir, "C02", "", "C02")) << "a picture code names no sound or text";
  EXPECT_FALSE(HasMediaDocument(dir, "", "C01C0", "")) << "a second code of 2 characters";
}

TEST(MediaContainer, DamagedContainersFindNothingAndNeverReadOutside) {
  std::string good = PictureContainer({"A01", "A02"});
  MemoryContainer whole(good);
  std::vector<MediaDirectoryEntry> entries;
  ASSERT_TRUE(ReadMediaDirectory(whole, MediaKind::Picture, entries));
  ASSERT_EQ(entries.size(), 2u);
  PictureDocument pic;
  ASSERT_TRUE(ReadPictureDocument(whole, entries[1], pic));
  EXPECT_EQ(pic.bitmap, std::string("BM\x0A\0\0\0abcd", 10));
  EXPECT_EQ(pic.catalogue.title, "Titel A02");
  EXPECT_EQ(pic.catalogue.categories, (std::vector<std::string>{"PErster", "KZweiter"}));

  // Leaves the count of 2, one whole entry and only the code of the second, 12 bytes in all.
  std::string cut_directory = good.substr(0, 2 + 7 + 3);
  MemoryContainer cut(cut_directory);
  EXPECT_FALSE(ReadMediaDirectory(cut, MediaKind::Picture, entries));
  // The vector held two entries from the first reading, so the directory reader starts by clearing
  // it.
  EXPECT_EQ(entries.size(), 1u) << "the entries before the cut stay";

  // This offset lies 16 below the 32-bit limit, so a sum such as offset + 16 wraps to 0 if it is
  // formed in 32 bits and would then pass for a place inside the container.
  MediaDirectoryEntry far{"A01", 0xFFFFFFF0u, 0, 0};
  EXPECT_FALSE(ReadPictureDocument(whole, far, pic));
  SoundDocument sound;
  EXPECT_FALSE(ReadSoundDocument(whole, far, true, sound));
  TextDocument text;
  EXPECT_FALSE(ReadTextDocument(whole, MediaDirectoryEntry{"A01", 0, 200, 60000}, text));

  std::string huge_bitmap = good;
  huge_bitmap[entries[0].offset + 2] = '\xFF';  // file size beyond the container
  MemoryContainer huge(huge_bitmap);
  EXPECT_FALSE(ReadPictureDocument(huge, entries[0], pic));
}

TEST(MediaIndex, EntriesKeysAndTheIndexFile) {
  MediaIndexEntry e{'P', std::string(60, 'a'), "B01"}, back;
  std::string r = PackMediaIndexEntry(e);
  // Category 1, title length 1, title cut to 56, code length 1 and code 3 make 62 bytes. Byte 1 is
  // thus the title's length, and 57 there must be refused.
  ASSERT_EQ(r.size(), 62u);
  ASSERT_TRUE(UnpackMediaIndexEntry(r, back));
  EXPECT_EQ(back.Title.size(), 56u);
  EXPECT_EQ(back.Code, "B01");
  EXPECT_EQ(MediaKey(e), "P" + std::string(29, 'A'));
  r[1] = 57;
  EXPECT_FALSE(UnpackMediaIndexEntry(r, back));

  StoreSession& store = testing::StartStore();
  const auto used = [&store](FileBlock* fb) {
    // Starts at -1 so that a failed call cannot look like an empty index.
    int32_t n = -1;
    EXPECT_TRUE(store.UsedKeys(fb, 1, n).ok());
    return n;
  };
  std::string dir = FreshDir("media-index").string();
  EXPECT_EQ(OpenMediaIndex(store, dir, MediaKind::Sound, false), nullptr) << "not built yet";
  FileBlock* index = OpenMediaIndex(store, dir, MediaKind::Sound, true);
  ASSERT_NE(index, nullptr);
  MediaIndexEntry same1{'K', std::string(29, 'x') + "1", "A01"};
  // The titles differ only in their 30th character, which the key leaves out: it has the category
  // and 29 characters of title. Both entries must still be counted, so equal keys are allowed.
  MediaIndexEntry same2{'K', std::string(29, 'x') + "2", "A02"};
  ASSERT_TRUE(AddMediaIndexEntry(store, index, same1).ok());
  ASSERT_TRUE(AddMediaIndexEntry(store, index, same2).ok());
  EXPECT_EQ(MediaKey(same1), MediaKey(same2));
  EXPECT_EQ(used(index), 2);
  CloseMediaIndex(store, index);
  EXPECT_TRUE(std::filesystem::exists(dir + "/_Audio.DAT"));
  index = OpenMediaIndex(store, dir, MediaKind::Sound, false);
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(used(index), 2);
  CloseMediaIndex(store, index);
  // The last argument asks for a new index: it replaces the file with its two entries, whereas
  // false above kept them.
  index = OpenMediaIndex(store, dir, MediaKind::Sound, true);
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(used(index), 0) << "recreated empty";
  CloseMediaIndex(store, index);
}

}  // namespace
}  // namespace kalvora
