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

// A row of a program's argument table: its arguments against the exit
// status and what each standard stream says.
struct ArgumentCase {
  const char* name;
  std::vector<std::string> args;
  int status;
  std::vector<std::string> outHas;  // on standard output; none: it stays empty
  std::vector<std::string> errHas;  // on standard error; none: it stays empty
};

// Runs `program` with the row's arguments in `folder` and checks what it gave.
inline void expectArgumentCase(const std::string& program, const ArgumentCase& c, const std::string& folder) {
  const ProgramRun run = runInFolder(program, c.args, folder, "");
  EXPECT_EQ(run.status, c.status) << run.err;
  expectStreams(run, c.outHas, c.errHas);
}

// The test's name for a row, for INSTANTIATE_TEST_SUITE_P.
inline std::string argumentCaseName(const ::testing::TestParamInfo<ArgumentCase>& info) { return info.param.name; }

}  // namespace quillo::testing
