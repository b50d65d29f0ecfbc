#include "platform/system_audio.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace kalvora {
namespace {

constexpr char kModuleName[] = "libkalvora-audio.so";

class NoAudioOutput final : public AudioOutput {
 public:
  int DeviceCount() override { return 0; }
  bool Accepts(int, const WaveFormat&) override { return false; }
  bool Open(int, const WaveFormat&) override { return false; }
  size_t BytesFree() override { return 0; }
  size_t Write(const char*, size_t) override { return 0; }
  bool Drained() override { return true; }
  void Pause() override {}
  void Resume() override {}
  void Reset() override {}
  void Close() override {}
};

using Entry = AudioOutput* (*)();

// Beside the library (or program) this code was linked into: the window library in the build
// tree and in the installed program's module folder alike. Looked up once; never unloaded,
// as its outputs may live until the end.
Entry ModuleEntry() {
  static const Entry entry = []() -> Entry {
    Dl_info self{};
    if (dladdr(reinterpret_cast<void*>(&MakeSystemAudioOutput), &self) == 0 || self.dli_fname == nullptr) {
      return nullptr;
    }
    const std::filesystem::path place = std::filesystem::path(self.dli_fname).parent_path() / kModuleName;
    std::error_code ec;
    if (!std::filesystem::exists(place, ec)) return nullptr;
    void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      const char* why = dlerror();
      std::fprintf(stderr, "kalvoraw: die Tonausgabe kann nicht geladen werden (%.200s)\n", why ? why : kModuleName);
      return nullptr;
    }
    return reinterpret_cast<Entry>(dlsym(module, "KalvoraNewAudioOutput"));
  }();
  return entry;
}

}  // namespace

std::unique_ptr<AudioOutput> MakeSystemAudioOutput() {
  if (const Entry entry = ModuleEntry()) {
    if (AudioOutput* output = entry()) return std::unique_ptr<AudioOutput>(output);
  }
  return std::make_unique<NoAudioOutput>();
}

}  // namespace kalvora
