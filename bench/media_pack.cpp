// The media pack of `make data`: the index build reads only the catalogues (it seeks past the
// pixels and samples), a list is filled from its index, a flag is read into an image, and a
// melody streams through the two buffers. Run `make data` first.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "media/bitmap_reader.h"
#include "media/media_index_build.h"
#include "media/sound_player.h"
#include "platform/fake_audio_output.h"

namespace {

namespace fs = std::filesystem;
using namespace kalvora;

// A private copy of the containers, so the index files of the benchmark go nowhere else.
const std::string& PackDir() {
  static const std::string dir = [] {
    const fs::path data = fs::path(KALVORA_BINARY_DIR) / "data";
    const fs::path out = fs::temp_directory_path() / "kalvora-bench-media";
    fs::remove_all(out);
    fs::create_directories(out);
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(data, ec)) {
      const std::string ext = e.path().extension().string();
      if (ext == ".PWa" || ext == ".PBm" || ext == ".PTx") fs::copy_file(e.path(), out / e.path().filename());
    }
    return out.string();
  }();
  return dir;
}

bool HavePack(benchmark::State& state) {
  if (MediaContainerFiles(PackDir(), MediaKind::Picture).empty()) {
    state.SkipWithError("no media pack: run make data");
    return false;
  }
  return true;
}

void BM_BuildFlagIndex(benchmark::State& state) {
  if (!HavePack(state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(BuildMediaIndex(PackDir(), MediaKind::Picture));
}
BENCHMARK(BM_BuildFlagIndex)->Unit(benchmark::kMillisecond);

void BM_FillFlagList(benchmark::State& state) {
  if (!HavePack(state)) return;
  BuildMediaIndex(PackDir(), MediaKind::Picture);
  std::vector<MediaListLine> lines;
  for (auto _ : state) {
    ReadMediaList(PackDir(), MediaKind::Picture, 0, lines);
    benchmark::DoNotOptimize(lines.data());
  }
  state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_FillFlagList)->Unit(benchmark::kMillisecond);

void BM_ReadFlag(benchmark::State& state) {
  if (!HavePack(state)) return;
  FileContainer c;
  c.Open(PackDir() + "/KalvoraF.PBm");
  MediaDirectoryEntry entry;
  FindMediaDocument(PackDir(), MediaKind::Picture, "FDE", entry);
  PictureHeader h;
  ReadPictureHeader(c, entry, h);
  BitmapImage image;
  for (auto _ : state) benchmark::DoNotOptimize(ReadBitmap(c, h.offset, h.size, image));
}
BENCHMARK(BM_ReadFlag)->Unit(benchmark::kMicrosecond);

// The whole melody handed to a device that takes everything at once: the cost of the
// streaming itself, which playback pays spread over the melody's length.
void BM_StreamMelody(benchmark::State& state) {
  if (!HavePack(state)) return;
  size_t bytes = 0;
  for (auto _ : state) {
    FakeAudioOutput out;
    out.capacity = 1 << 26;
    SoundPlayer player(out, PackDir(), "M01");
    player.Start();
    while (player.Pump()) out.Play();
    bytes = out.played;
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_StreamMelody)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
