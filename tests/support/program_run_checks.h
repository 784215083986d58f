// Checks on what a program under test said on its standard streams.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace quillo::testing {

// Each of `outHas` is on the program's standard output and each of `errHas`
// on its standard error; a stream given none stays empty.
inline void expectStreams(const ProgramRun& run, const std::vector<std::string>& outHas,
                          const std::vector<std::string>& errHas) {
  for (const std::string& part : outHas) EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n" << run.out;
  for (const std::string& part : errHas) EXPECT_NE(run.err.find(part), std::string::npos) << part << "\n" << run.err;
  if (outHas.empty()) {
    EXPECT_EQ(run.out, "");
  }
  if (errHas.empty()) {
    EXPECT_EQ(run.err, "");
  }
}

}  // namespace quillo::testing
