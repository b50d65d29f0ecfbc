#include "settings/profile_document.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <gtest/gtest.h>

#include "calendar/code_pages.h"
#include "../support/temp_dir.h"

namespace kalvora {
namespace {

using testing::ReadAll;
using testing::TempDir;
using testing::WriteAll;

// Written the Windows way: CR LF, keys and sections in mixed case, comments, an empty value,
// blanks around "=", a value longer than 79 characters, a duplicate key.
const std::string WindowsIni =
    "; KalvoraW settings\r\n"
    "[Fenster]\r\n"
    "startFENSTER=Nein\r\n"
    "Maximiert = Ja \r\n"
    "Hinweise=\r\n"
    "; a comment between keys\r\n"
    "\r\n"
    "[lexikon]\r\n"
    "PersonenName=" +
    std::string(90, 'x') +
    "\r\n"
    "PersonenName=second\r\n"
    "NoValueLine\r\n"
    "\r\n"
    "[Fremd]\r\n"
    "Other=1\r\n";

TEST(ProfileDocument, ReadsTheWindowsWay) {
  const ProfileDocument ini = ProfileDocument::Parse(WindowsIni);
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {"FENSTER", "Startfenster", "Nein"},    // any letter case
      {"fenster", "MAXIMIERT", "Ja"},         // blanks around the value do not count
      {"FENSTER", "Hinweise", ""},            // present but empty: not the default
      {"FENSTER", "Mehrfach", "default"},     // missing key
      {"NOSUCH", "Startfenster", "default"},  // missing section
      {"Fremd", "other", "1"},
      {"LEXIKON", "NoValueLine", "default"},  // a line without "=" is no key
  };
  for (const Case& c : cases) EXPECT_EQ(ini.Get(c.section, c.key, "default"), c.value) << c.key;
  // 80-character buffer: 79 count; the first of two equal keys counts.
  EXPECT_EQ(ini.Get("LEXIKON", "PersonenName", ""), std::string(79, 'x'));
  EXPECT_EQ(ini.Get("X", "Y", std::string(100, 'd')), std::string(79, 'd'));
  EXPECT_TRUE(ini.Has("fenster", "hinweise"));
  EXPECT_FALSE(ini.Has("fenster", "mehrfach"));
}

TEST(ProfileDocument, WritingChangesOnlyThatLine) {
  ProfileDocument ini = ProfileDocument::Parse(WindowsIni);
  EXPECT_EQ(ini.Serialize(), WindowsIni);  // untouched, byte for byte
  ini.Set("FENSTER", "Maximiert", "Nein");
  ini.Set("Fenster", "Mehrfach", "Ja");        // new key: behind the section's last key
  ini.Set("LEXIKON", "PersonenName", "Anna");  // the first of the two changes
  ini.Set("KALENDER", "Land", "Schweiz");      // new section at the end
  const std::string expected =
      "; KalvoraW settings\r\n"
      "[Fenster]\r\n"
      "startFENSTER=Nein\r\n"
      "Maximiert=Nein\r\n"
      "Hinweise=\r\n"
      "; a comment between keys\r\n"
      "Mehrfach=Ja\r\n"
      "\r\n"
      "[lexikon]\r\n"
      "PersonenName=Anna\r\n"
      "PersonenName=second\r\n"
      "NoValueLine\r\n"
      "\r\n"
      "[Fremd]\r\n"
      "Other=1\r\n"
      "\r\n"
      "[KALENDER]\r\n"
      "Land=Schweiz\r\n";
  EXPECT_EQ(ini.Serialize(), expected);
}

TEST(ProfileDocument, ValuesCannotAddLines) {
  ProfileDocument ini;
  ini.Set("A", "Key", "one\r\n[B]\nKey=two");
  ini.Set("A", "odd=key\n", "x");
  EXPECT_EQ(ini.Get("A", "Key", ""), "one  [B] Key=two");
  EXPECT_EQ(ini.Get("B", "Key", "none"), "none");
  ini.Set("A", "[B] lpt1", "y");  // a printer's name as the key of its margins
  ini.Set("A", ";x ", "z");
  EXPECT_EQ(ini.Get("A", "odd-key", ""), "x");
  // A key is found again under the name it was set by.
  EXPECT_EQ(ini.Get("A", "odd=key\n", ""), "x");
  EXPECT_EQ(ini.Get("A", "[B] lpt1", ""), "y");
  EXPECT_EQ(ini.Get("A", ";x ", ""), "z");
  EXPECT_TRUE(ini.Has("A", "[B] lpt1"));
  EXPECT_EQ(ini.Serialize(), "[A]\nKey=one  [B] Key=two\nodd-key=x\n-B] lpt1=y\n-x=z\n");
}

TEST(ProfileDocument, FileWithoutFinalLineEnd) {
  ProfileDocument ini = ProfileDocument::Parse("[A]\nx=1");
  EXPECT_EQ(ini.Serialize(), "[A]\nx=1");
  ini.Set("A", "y", "2");
  EXPECT_EQ(ini.Serialize(), "[A]\nx=1\ny=2\n");
}

TEST(ProfileDocument, EncodingOfTheFile) {
  // Windows-1252 stays Windows-1252.
  ProfileDocument ansi = ProfileDocument::Parse("[A]\nName=M\xFCller\n");
  EXPECT_EQ(ansi.Get("A", "Name", ""), "M\xFCller");
  ansi.Set("A", "Ort", "K\xF6ln");
  EXPECT_EQ(ansi.Serialize(), "[A]\nName=M\xFCller\nOrt=K\xF6ln\n");
  // A UTF-8 file is read as UTF-8 and stays UTF-8, a character Windows-1252 lacks included.
  ProfileDocument utf8 = ProfileDocument::Parse("; \xE2\x98\x83\n[A]\nName=M\xC3\xBCller\n");
  EXPECT_EQ(utf8.Get("A", "Name", ""), "M\xFCller");
  utf8.Set("A", "Ort", "K\xF6ln");
  EXPECT_EQ(utf8.Serialize(), "; \xE2\x98\x83\n[A]\nName=M\xC3\xBCller\nOrt=K\xC3\xB6ln\n");
  // Pure ASCII: new text with umlauts is written in Windows-1252.
  ProfileDocument ascii = ProfileDocument::Parse("[A]\n");
  ascii.Set("A", "Ort", "K\xF6ln");
  EXPECT_EQ(ascii.Serialize(), "[A]\nOrt=K\xF6ln\n");
}

TEST(ProfileDocument, SaveAndReadBack) {
  TempDir dir;
  const auto file = dir / "KalvoraW.Ini";
  EXPECT_TRUE(ProfileDocument::Read(file).has_value());  // missing: empty, not unreadable
  EXPECT_TRUE(WritePrivateProfileText(file, "DRUCKEN", "PDF-Datei PDF", "5, 5, 5, 5"));
  EXPECT_EQ(GetPrivateProfileText(file, "drucken", "pdf-datei pdf", ""), "5, 5, 5, 5");
  EXPECT_EQ(ReadAll(file), "[DRUCKEN]\nPDF-Datei PDF=5, 5, 5, 5\n");
  // A directory where the file should be is unreadable and is not replaced.
  std::filesystem::create_directory(dir / "Dir.Ini");
  EXPECT_FALSE(ProfileDocument::Read(dir / "Dir.Ini").has_value());
  EXPECT_FALSE(WritePrivateProfileText(dir / "Dir.Ini", "A", "b", "c"));
}

TEST(ProfileDocument, SaveKeepsThePermissionsAndLinks) {
  TempDir dir;
  const auto real = dir / "real.ini";
  WriteAll(real, "[A]\nx=1\n");
  std::filesystem::permissions(real, std::filesystem::perms(0640));
  std::filesystem::create_symlink(real, dir / "link.ini");
  EXPECT_TRUE(WritePrivateProfileText(dir / "link.ini", "A", "x", "2"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.ini"));
  EXPECT_EQ(ReadAll(real), "[A]\nx=2\n");
  EXPECT_EQ(std::filesystem::status(real).permissions(), std::filesystem::perms(0640));
}

// The old file must survive every failed save unchanged, and no temporary file may be left.
void ExpectUntouched(const std::filesystem::path& dir, const std::filesystem::path& file, const std::string& old) {
  EXPECT_EQ(ReadAll(file), old);
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

TEST(ProfileDocument, FailedSaveInAnUnwritableDirectoryKeepsTheOldFile) {
  TempDir dir;
  const auto file = dir / "KalvoraW.Ini";
  const std::string old = "[FENSTER]\r\nMaximiert=Ja\r\n";
  WriteAll(file, old);
  std::filesystem::permissions(dir.path(), std::filesystem::perms(0555));
  // As root a read-only mode does not stop writing; the immutable flag does.
  int fd = -1;
  if (::access(dir.path().c_str(), W_OK) == 0) {
    fd = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    if (fd < 0 || ::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0 ||
        (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0)) {
      if (fd >= 0) ::close(fd);
      std::filesystem::permissions(dir.path(), std::filesystem::perms(0755));
      GTEST_SKIP() << "cannot make a directory unwritable here";
    }
  }
  ProfileDocument ini = ProfileDocument::Load(file);
  ini.Set("FENSTER", "Maximiert", "Nein");
  std::string error;
  EXPECT_FALSE(ini.Save(file, &error));
  EXPECT_FALSE(error.empty());
  if (fd >= 0) {
    int flags = 0;
    ::ioctl(fd, FS_IOC_GETFLAGS, &flags);
    flags &= ~FS_IMMUTABLE_FL;
    ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    ::close(fd);
  }
  std::filesystem::permissions(dir.path(), std::filesystem::perms(0755));
  ExpectUntouched(dir.path(), file, old);
}

TEST(ProfileDocument, FailedWriteHalfwayKeepsTheOldFile) {
  TempDir dir;
  const auto file = dir / "KalvoraW.Ini";
  const std::string old = "[A]\nx=1\n";
  WriteAll(file, old);
  ProfileDocument ini = ProfileDocument::Load(file);
  ini.Set("A", "big", std::string(5000, 'v'));
  // A file size limit makes the write fail after the first bytes, as a full disk would.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool saved_ok = ini.Save(file);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(saved_ok);
  ExpectUntouched(dir.path(), file, old);
}

}  // namespace
}  // namespace kalvora
