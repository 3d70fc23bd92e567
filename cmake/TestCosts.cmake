# Seconds each of the longer test programs takes in CI, on two cores
# (zarn_test gives them to CTest as COST, so that the longest start first
# in a fresh build folder; the programs without one start last, in the
# order they are declared). Relative figures are what counts: measure
# again when a program's time changes much, and add a new long program.
# The first twelve are CI's own; the others are one run's times on a
# loaded machine, scaled by the load of the moment they ran (against the
# programs of known time that ended beside them). All 117 so estimated
# add up to 1,079 s, twice CI's 536 s of tests on two busy cores.
set(ZARN_TEST_COSTS
  printdesk_module_test 152
  printdesk_core_test 70
  zdrawing_file_tests 63
  sculptor_primitives_test 51
  drawdiff_tests 50
  sculptor_solidedit_test 50
  material_core_test 45
  zplot_tests 41
  printcore_test 38
  zres_tests 37
  zarn_tour_test 36
  strata_core_test 34
  sculptor_extrude_test 32
  zmodeler_tests 31
  zhost_tests 31
  netbridge_tests 25
  launchers_test 20
  sculptor_transform_test 20
  printdesk_core_test:Publish*.* 18
  zhost_file_tests 16
  drawdiff_command_tests 11
  sculptor_module_test 11
  material_script_test 10
  strata_module_test 9
  drivers_tests 8
  hyperlink_script_test 8
  shadekit_script_test 8
  kitbase_curves_test 7
  zhost_selection_tests 7
  sculptor_helix_test 7
  zwin32_tests 6
)
