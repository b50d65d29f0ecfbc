/*
 * Drives the sound player against a fake audio output and checks what it fills, which calls reach
 * the device and which controls are offered. The player does not advance by itself: Start opens
 * the output, and then Pump by the player and Play by the fake must alternate until Pump returns
 * false. The last test reads the sound header directly, with lengths that do not match the
 * container.
 */
#include <gtest/gtest.h>

#include "media/sound_player.h"
#include "media_fixture.h"
#include "platform/fake_audio_output.h"

namespace kalvora {
namespace {

using testing::Container;
using testing::FreshMediaDir;
using testing::SoundBody;
using testing::WriteFile;

// Writes one sound container with the single document A01 and returns its directory, which is what
// the player searches.
std::string SoundDir(const std::string& name, const std::string& body, const std::string& extra = {}) {
  const std::string dir = FreshMediaDir(name).string();
  std::string c = Container(0, {{"A01", body, "Titel", "Beschreibung", {"KTitel"}}});
  WriteFile(dir + "/KalvoraA.PWa", c + extra);
  return dir;
}

// Pump supplies data and Play uses it up, so the order matters. The limit of 100 rounds makes a
// player that never finishes fail the later checks instead of hanging the test.
void PlayToEnd(SoundPlayer& p, FakeAudioOutput& out) {
  for (int i = 0; i < 100 && p.Pump(); ++i) out.Play();
}

TEST(SoundPlayer, StreamsThroughTwoBuffersOfAtMost32768Bytes) {
  struct Case {
    size_t samples;
    // Expected size of each buffer in the order it was filled.
    std::vector<size_t> fills;
  };
  // One exact buffer, one byte more, and three buffers: 70000 = 32768 + 32768 + 4464. The exact
  // case makes sure no empty buffer follows.
  for (const Case& c : {Case{32768, {32768}}, Case{32769, {32768, 1}}, Case{70000, {32768, 32768, 4464}}}) {
    FakeAudioOutput out;
    out.capacity = 40000;  // room for one buffer at a time: the second waits for the first
    SoundPlayer p(out, SoundDir("stream", SoundBody(c.samples)), "A01");
    ASSERT_EQ(p.Start(), SoundPlayer::StartResult::Playing) << c.samples;
    PlayToEnd(p, out);
    EXPECT_FALSE(p.Playing());
    EXPECT_EQ(p.Fills(), c.fills) << c.samples;
    EXPECT_EQ(out.played, c.samples);
    // Reaching the end must release the device without a call to Stop.
    EXPECT_EQ(out.calls.back(), "close");
  }
}

TEST(SoundPlayer, ButtonsFollowPauseStartAndStop) {
  FakeAudioOutput out;
  SoundPlayer p(out, SoundDir("pause", SoundBody(100000)), "A01");
  // Writes the enabled controls as letters: S start, P pause, O stop, E end, and a dash for each
  // disabled one.
  auto controls = [&] {
    SoundControls s = p.Controls();
    return std::string(s.start ? "S" : "-") + (s.pause ? "P" : "-") + (s.stop ? "O" : "-") + (s.end ? "E" : "-");
  };
  EXPECT_EQ(controls(), "S--E");
  ASSERT_EQ(p.Start(), SoundPlayer::StartResult::Playing);
  p.Pump();
  EXPECT_EQ(controls(), "-PO-") << "Ende is refused while playing";
  p.Pause();
  EXPECT_EQ(controls(), "S-O-");
  // True means there is more to come; a caller that pumps until false would otherwise give up
  // during a pause.
  EXPECT_TRUE(p.Pump()) << "a paused player waits";
  EXPECT_EQ(p.Start(), SoundPlayer::StartResult::Resumed);
  EXPECT_EQ(controls(), "-PO-");
  p.Pause();
  // Stopping from the paused state must clear both states, not just the pause.
  p.Stop();
  EXPECT_FALSE(p.Playing());
  EXPECT_FALSE(p.Paused());
  EXPECT_EQ(controls(), "S--E");
  // The whole sequence is compared, so an extra open on resuming would fail here, as would a close
  // before the reset.
  EXPECT_EQ(out.calls, (std::vector<std::string>{"open 0", "pause", "resume", "pause", "reset", "close"}));
  EXPECT_FALSE(p.Pump());
}

TEST(SoundPlayer, DevicesAndFailures) {
  const std::string dir = SoundDir("devices", SoundBody(10));
  {
    FakeAudioOutput out;
    out.devices = 2;
    // One answer per device: device 0 refuses the format and device 1 takes it.
    out.accepts = {false, true};
    SoundPlayer p(out, dir, "A01");
    EXPECT_EQ(p.Start(), SoundPlayer::StartResult::Playing);
    EXPECT_EQ(p.DeviceInUse(), 1) << "the first device that takes the format";
  }
  {
    FakeAudioOutput out;
    out.devices = 0;
    EXPECT_EQ(SoundPlayer(out, dir, "A01").Start(), SoundPlayer::StartResult::NoDevice);
  }
  {
    FakeAudioOutput out;
    // The device exists but cannot be opened, which is reported differently from having no device.
    out.openFails = true;
    SoundPlayer p(out, dir, "A01");
    EXPECT_EQ(p.Start(), SoundPlayer::StartResult::DeviceRefused);
    EXPECT_FALSE(p.Playing());
  }
  FakeAudioOutput out;
  // The container has only A01; an unknown code and an empty one end the same way.
  EXPECT_EQ(SoundPlayer(out, dir, "A02").Start(), SoundPlayer::StartResult::NotFound);
  EXPECT_EQ(SoundPlayer(out, dir, "").Start(), SoundPlayer::StartResult::NotFound);
  // A format no output plays: a damaged block, not the device's fault.
  std::string bad = testing::PcmFormat(1, 8000, 12);
  EXPECT_EQ(SoundPlayer(out, SoundDir("badformat", SoundBody(10, bad)), "A01").Start(),
            SoundPlayer::StartResult::BadFormat);
}

TEST(SoundPlayer, SamplesShorterThanStoredEndWithTheLastByte) {
  // L says 50000, the container holds 40000 of them.
  std::string body = SoundBody(50000);
  const std::string dir = FreshMediaDir("short").string();
  std::string c = Container(0, {{"A01", body, "T", "D", {}}});
  // After the samples come 5 bytes: title and description with a length byte each, and the
  // category count. Removing these and 10000 samples leaves 40000, while the stored length still
  // says 50000.
  WriteFile(dir + "/KalvoraA.PWa", c.substr(0, c.size() - 5 - 10000));
  FakeAudioOutput out;
  SoundPlayer p(out, dir, "A01");
  ASSERT_EQ(p.Start(), SoundPlayer::StartResult::Playing);
  PlayToEnd(p, out);
  EXPECT_EQ(out.played, 40000u);
}

TEST(SoundHeader, LengthsAreCheckedAgainstTheContainer) {
  std::string c = Container(0, {{"A01", SoundBody(8), "Titel", "Text", {"KTitel"}}});
  MemoryContainer mc(c);
  std::vector<MediaDirectoryEntry> entries;
  ASSERT_TRUE(ReadMediaDirectory(mc, MediaKind::Sound, entries));
  SoundHeader h;
  ASSERT_TRUE(ReadSoundHeader(mc, entries[0], h));
  EXPECT_TRUE(h.playable);
  EXPECT_EQ(h.sampleLength, 8u);
  EXPECT_EQ(h.title, "Titel");
  EXPECT_EQ(h.description, "Text");
  // L far beyond the end: playable as far as the bytes go, no catalogue.
  std::string huge = c;
  // The sample length follows the 16 format bytes of the body.
  PutLongAt(huge, entries[0].offset + 16, 0x7FFFFFFF);
  MemoryContainer mh(huge);
  ASSERT_TRUE(ReadSoundHeader(mh, entries[0], h));
  // Format and length take 20 bytes, and everything after them counts as samples. Here that is the
  // 8 real ones and 19 bytes of catalogue, 27 in all.
  EXPECT_EQ(h.sampleLength, huge.size() - entries[0].offset - 20);
  EXPECT_FALSE(h.hasCatalogue);
  // The header itself cut off.
  MemoryContainer cut(std::string_view(c).substr(0, entries[0].offset + 10));
  EXPECT_FALSE(ReadSoundHeader(cut, entries[0], h));
}

}  // namespace
}  // namespace kalvora
