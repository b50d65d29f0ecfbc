// The print-outs' fixture almanac (tests/fixtures/printouts added to the almanac fixture) and a
// layout that draws nothing, for the tests of the sections and sheets.
#pragma once

#include <filesystem>

#include "printing/layout_producer.h"
#include "../support/fixture_set.h"

namespace kalvora::testing {

inline const std::filesystem::path& PrintFixture() {
  static const std::filesystem::path dir = BuildFixtureSet("built-printouts", "printouts");
  return dir;
}

class BareLayout final : public LayoutProducer {
 public:
  using LayoutProducer::LayoutProducer;
  void RenderPage(int, const CanvasRect&, unsigned) override {}
};

}  // namespace kalvora::testing
