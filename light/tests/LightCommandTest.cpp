#include <gtest/gtest.h>
TEST(LightPlaceholder, Builds) {}
