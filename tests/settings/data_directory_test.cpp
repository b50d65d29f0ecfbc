/*
 * Checks how the data directory is chosen and how data files are found in it. Each test lays out a
 * small installation in a temporary directory and hands ChooseDataDirectory its inputs as plain
 * values, so the real environment plays no part. The choice falls first on the environment
 * variable, then on a program directory that holds data, and last on a user directory, which is
 * filled from the shipped files.
 */
#include "settings/data_directory.h"

#include <gtest/gtest.h>

#include "../support/temp_dir.h"

namespace kalvora {
namespace {

namespace fs = std::filesystem;
using testing::ReadAll;
using testing::TempDir;
using testing::WriteAll;

// <root>/prefix/bin holds the program, <root>/prefix/share/kalvora the shipped files.
struct Installation {
  TempDir root;
  // Members are initialised in the order of declaration, so root must stay above the two paths
  // built from it.
  fs::path bin = root / "prefix/bin";
  fs::path share = root / "prefix/share/kalvora";
  Installation() {
    fs::create_directories(bin);
    fs::create_directories(share);
    WriteAll(share / "Kalvora1.Dat", "persons");
    WriteAll(share / "Kalvora0.Dat", "sayings");
  }
  // Leaves all three variables unset; a test sets only those it is about.
  DataDirectoryInputs Inputs() const { return DataDirectoryInputs{bin, std::nullopt, std::nullopt, std::nullopt}; }
};

TEST(DataDirectory, EnvironmentVariableComesFirst) {
  Installation inst;
  // A portable data file is present too, which shows that the variable takes precedence over it.
  WriteAll(inst.bin / "Kalvora1.Dat", "portable");
  DataDirectoryInputs in = inst.Inputs();
  in.kalvoraDir = (inst.root / "elsewhere").string();
  in.xdgDataHome = (inst.root / "xdg").string();
  const DataDirectory d = ChooseDataDirectory(in);
  EXPECT_TRUE(d.ok());
  EXPECT_EQ(d.path, inst.root / "elsewhere");
  EXPECT_FALSE(fs::exists(inst.root / "xdg"));
}

TEST(DataDirectory, PortableUseInTheProgramsDirectory) {
  Installation inst;
  WriteAll(inst.bin / "KALVORA1.DAT", "portable, copied from DOS");
  DataDirectoryInputs in = inst.Inputs();
  in.kalvoraDir = "";  // set but empty counts as not set
  in.xdgDataHome = (inst.root / "xdg").string();
  const DataDirectory d = ChooseDataDirectory(in);
  EXPECT_TRUE(d.ok());
  EXPECT_EQ(d.path, inst.bin);
  EXPECT_FALSE(fs::exists(inst.root / "xdg"));
}

TEST(DataDirectory, FirstStartFillsTheUserDirectoryOnce) {
  Installation inst;
  DataDirectoryInputs in = inst.Inputs();
  in.xdgDataHome = (inst.root / "xdg").string();
  const DataDirectory first = ChooseDataDirectory(in);
  ASSERT_TRUE(first.ok()) << first.error;
  EXPECT_EQ(first.path, inst.root / "xdg/kalvora");
  EXPECT_EQ(ReadAll(first.path / "Kalvora1.Dat"), "persons");
  EXPECT_EQ(ReadAll(first.path / "Kalvora0.Dat"), "sayings");

  // The user's files and files already there are never overwritten; missing ones are added.
  WriteAll(first.path / "Kalvora0.Dat", "changed by the user");
  WriteAll(first.path / "KalvoraW.Ini", "[FENSTER]\n");
  // The file remains under another letter case only. It must count as present, or a second copy
  // would appear beside it on a case-sensitive file system.
  fs::remove(first.path / "Kalvora1.Dat");
  WriteAll(first.path / "kalvora1.dat", "same file, other case");
  WriteAll(inst.share / "Kalvora5.Dat", "events");
  const DataDirectory again = ChooseDataDirectory(in);
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(ReadAll(again.path / "Kalvora0.Dat"), "changed by the user");
  EXPECT_EQ(ReadAll(again.path / "KalvoraW.Ini"), "[FENSTER]\n");
  EXPECT_FALSE(fs::exists(again.path / "Kalvora1.Dat"));
  EXPECT_EQ(ReadAll(again.path / "Kalvora5.Dat"), "events");
}

// A relative XDG_DATA_HOME is ignored like a missing one, and both lead to .local/share below
// HOME. The second round finds the directory already filled.
TEST(DataDirectory, HomeWhenXdgIsMissingOrRelative) {
  Installation inst;
  DataDirectoryInputs in = inst.Inputs();
  in.home = (inst.root / "home").string();
  for (std::optional<std::string> xdg : {std::optional<std::string>{}, std::optional<std::string>{"relative/dir"}}) {
    in.xdgDataHome = xdg;
    const DataDirectory d = ChooseDataDirectory(in);
    ASSERT_TRUE(d.ok()) << d.error;
    EXPECT_EQ(d.path, inst.root / "home/.local/share/kalvora");
    EXPECT_EQ(ReadAll(d.path / "Kalvora1.Dat"), "persons");
  }
}

TEST(DataDirectory, ErrorsAreReported) {
  Installation inst;
  EXPECT_FALSE(ChooseDataDirectory(inst.Inputs()).ok());  // no HOME, no XDG_DATA_HOME
  DataDirectoryInputs in = inst.Inputs();
  WriteAll(inst.root / "file", "not a directory");
  // A plain file stands where the directory should be, so kalvora cannot be created below it.
  in.xdgDataHome = (inst.root / "file").string();
  const DataDirectory d = ChooseDataDirectory(in);
  EXPECT_FALSE(d.ok());
  EXPECT_NE(d.error.find("Datenverzeichnis"), std::string::npos);
}

// An existing file is returned in its own spelling; otherwise the requested name is simply joined
// to the directory, even if that is missing.
TEST(DataDirectory, FilesAreFoundRegardlessOfLetterCase) {
  TempDir dir;
  WriteAll(dir / "KALVORA7.DAT", "holidays");
  EXPECT_EQ(DataFilePath(dir.path(), "Kalvora7.Dat"), dir / "KALVORA7.DAT");
  EXPECT_EQ(DataFilePath(dir.path(), "KW_PersD.DAT"), dir / "KW_PersD.DAT");  // to be created
  EXPECT_EQ(DataFilePath(dir / "missing", "x"), dir / "missing/x");
  EXPECT_EQ(InstalledShareDirectory("/usr/bin"), fs::path("/usr/share/kalvora"));
}

}  // namespace
}  // namespace kalvora
