// The light commands run as a user runs them: queued answers, then the
// drawing and the command line.
#include "LightTestSupport.h"

#include <testing/TestLanguage.h>

namespace {

class LightCommandTest : public LightSessionTest {};

TEST_F(LightCommandTest, PointLightAtAPositionWithNameAndIntensity) {
  ScopedLanguage chinese("zh-CN");
  setShort(L"DEFAULTLIGHTING", 0);
  run(L"POINTLIGHT\n5,5,5\nN\nLamp A\nI\n2.5\n\n");
  OdDbLightPtr light = lastLight();
  ASSERT_FALSE(light.isNull()) << transcript().c_str();
  EXPECT_EQ(light->name(), OdString(L"Lamp A"));
  EXPECT_EQ(light->lightType(), OdDbLight::kPointLight);
  EXPECT_TRUE(light->position().isEqualTo(OdGePoint3d(5, 5, 5)));
  EXPECT_DOUBLE_EQ(light->intensity(), 2.5);
  std::wcout << transcript() << std::endl;
}

}  // namespace
