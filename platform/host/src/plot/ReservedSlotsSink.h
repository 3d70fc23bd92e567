/*
 * Gives a fixed answer to each reserved slot of the plot sink interface, so that a sink deriving
 * from it has only the remaining slots to write. The answers ignore their arguments and keep no
 * state.
 */
#pragma once
// The sink slots the host's plot vectorizer never calls, answered as the
// printer proxy answers them, for the host's own sinks that only measure
// or record what they are handed.
#include <plot/PlotDataDumpper.h>

namespace zarn::host::plot {

// Each signature has to match the interface exactly: with override, a changed slot there stops
// this class from compiling instead of quietly adding a new method.
class ReservedSlotsSink : public KvPlotDataDumpper {
 public:
  void reserved1(OdInt32) override {}
  // Answers 0, unlike the other int slots, which answer 1.
  int reserved2() override { return 0; }
  double reserved11(OdInt32) override { return 1.0; }
  void reserved13(OdInt32, OdInt32, OdInt32, OdInt32) override {}
  void reserved19() override {}
  void reserved20(OdInt32) override {}
  // From here down every slot answers 1 whatever it is handed, so a caller can't learn anything
  // about the sink from the result.
  int reserved28(OdInt32, OdInt32, OdInt32) override { return 1; }
  int reserved31(OdInt32, OdInt32, OdInt32) override { return 1; }
  int reserved32(OdInt32, OdInt32, OdInt32, OdInt32) override { return 1; }
  int reserved33(OdInt32, OdInt32, OdInt32, OdInt32) override { return 1; }
  int reserved34(OdInt32, OdInt32, OdInt32, OdInt32) override { return 1; }
  int reserved35(OdInt32, OdInt32, OdInt32, OdInt32, OdInt32) override { return 1; }
  int reserved36(OdInt32, OdInt32, OdInt32, OdInt32, OdInt32) override { return 1; }
  int reserved37(OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32) override {
    return 1;
  }
  int reserved38(OdInt32, OdInt32, OdInt32, OdInt32) override { return 1; }
  int reserved39(OdInt32) override { return 1; }
  int reserved40(OdInt32, OdInt32) override { return 1; }
  int reserved41(OdInt32, OdInt32) override { return 1; }
  int reserved42(OdInt32, OdInt32) override { return 1; }
  int reserved43(OdInt32, OdInt32, OdInt32, OdInt32, OdInt32) override { return 1; }
  int reserved44(OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32) override { return 1; }
  int reserved46(OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32) override { return 1; }
  int reserved49(OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32) override { return 1; }
  int reserved51(OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32) override { return 1; }
};

}  // namespace zarn::host::plot
