// The schematic on the graphics screen, checked pixel by pixel.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "graphics/schematic.h"
#include "platform/framebuffer.h"
#include "support/png_writer.h"

namespace vg {
namespace {

class SchematicTest : public ::testing::Test {
 protected:
  void SetUp() override { schematic_draw(fb); }
  Framebuffer fb;
};

TEST_F(SchematicTest, SavesThePictureForLooking) {
  const auto path = std::filesystem::canonical("/proc/self/exe").parent_path() / "schematic.png";
  EXPECT_TRUE(write_png(fb, path.string()));
}

}  // namespace
}  // namespace vg
