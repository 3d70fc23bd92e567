#pragma once
// What the POLYSOLID tests share: sculptor loaded with English texts, the
// checks of PrimitiveCommand, and the walls and paths left in the drawing.
#include "PrimitiveTestSupport.h"

#include <drawing/DbPolyline.h>

#include <cstdlib>
#include <string>

namespace polysolidtest {

using namespace primitivetest;

// A wall of width w and height h along a centre line of length L.
inline double wall(double w, double h, double length) { return w * h * length; }

class Polysolid : public PrimitiveCommand {
 protected:
  void SetUp() override {
    const char* language = std::getenv("ZARN_LANGUAGE");
    hadLanguage = language != nullptr;
    if (language) savedLanguage = language;
    setenv("ZARN_LANGUAGE", "en", 1);
    PrimitiveCommand::SetUp();
  }
  void TearDown() override {
    PrimitiveCommand::TearDown();
    EXPECT_EQ(entitiesOf<OdDbPolyline>().size(), polylinesBefore) << "a drawn path was left behind";
    if (hadLanguage)
      setenv("ZARN_LANGUAGE", savedLanguage.c_str(), 1);
    else
      unsetenv("ZARN_LANGUAGE");
  }

  // Polylines the test itself drew before the command.
  size_t polylinesBefore = 0;

 private:
  bool hadLanguage = false;
  std::string savedLanguage;
};

}  // namespace polysolidtest
