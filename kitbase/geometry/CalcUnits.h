#pragma once
// The linear units (LUNITS values) the calculator reads and writes numbers in.

constexpr int kScientificUnits = 1;
constexpr int kDecimalUnits = 2;
constexpr int kEngineeringUnits = 3;
