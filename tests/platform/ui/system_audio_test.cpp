#include <QtTest>

#include <dlfcn.h>

#include "platform/system_audio.h"

using namespace kalvora;

namespace {

WaveFormat Pcm16() {
  WaveFormat f;
  f.channels = 2;
  f.samplesPerSecond = 22050;
  f.bitsPerSample = 16;
  return f;
}

}  // namespace

class SystemAudioTest : public QObject {
  Q_OBJECT
 private slots:
  // This test program lies where no sound module is: the output it gets has no device, so
  // the sound window says so instead of failing.
  void withoutTheModuleThereIsNoDevice() {
    std::unique_ptr<AudioOutput> output = MakeSystemAudioOutput();
    QVERIFY(output != nullptr);
    QCOMPARE(output->DeviceCount(), 0);
    QVERIFY(!output->Accepts(0, Pcm16()));
    QVERIFY(!output->Open(0, Pcm16()));
    QCOMPARE(output->Write("abcd", 4), size_t{0});
    QVERIFY(output->Drained());
    QCOMPARE(MakeSystemAudioOutput()->DeviceCount(), 0);  // asked again, still no crash
  }

  // The module the window library loads gives the output over Qt Multimedia.
  void theBuiltModuleGivesAnOutput() {
    void* module = dlopen(KALVORA_BINARY_DIR "/libkalvora-audio.so", RTLD_NOW | RTLD_LOCAL);
    QVERIFY2(module != nullptr, dlerror());
    using Entry = AudioOutput* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(module, "KalvoraNewAudioOutput"));
    QVERIFY(entry != nullptr);
    std::unique_ptr<AudioOutput> output(entry());
    QVERIFY(output != nullptr);
    const int devices = output->DeviceCount();
    QVERIFY(devices >= 0);
    // A device the list does not hold is refused, however many the machine has.
    QVERIFY(!output->Open(devices, Pcm16()));
    QVERIFY(output->Drained());
  }
};

QTEST_MAIN(SystemAudioTest)
#include "system_audio_test.moc"
