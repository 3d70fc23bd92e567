# Seconds each of the longer test programs took in CI, on two cores
# (zarn_test gives them to CTest as COST, so that the longest start first
# in a fresh build folder). Relative figures are what counts: measure
# again when a program's time changes much, and add a new long program.
set(ZARN_TEST_COSTS
  printdesk_module_test 247
  printdesk_core_test 184
  zdrawing_file_tests 178
  drawdiff_tests 171
  sculptor_primitives_test 162
  sculptor_solidedit_test 153
  material_core_test 139
  strata_core_test 94
  printcore_test 90
  zres_tests 76
  zhost_tests 75
  sculptor_extrude_test 74
  zarn_tour_test 73
  sculptor_transform_test 63
  launchers_test 58
  printdesk_core_test:Publish*.* 50
  zplot_tests 45
  kitbase_curves_test 42
  zmodeler_tests 41
  netbridge_tests 35
  zhost_file_tests 29
  sculptor_module_test 28
  strata_module_test 27
  sculptor_helix_test 27
  material_script_test 22
  drawdiff_command_tests 20
  shadekit_script_test 16
  hyperlink_script_test 16
  drivers_tests 16
)
