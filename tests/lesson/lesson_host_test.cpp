// The lesson host as a learner runs it: a process, its report, its files.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

namespace {

struct ProcessRun {
  int status = -1;
  std::string out;
};

ProcessRun run(const std::string& command) {
  // A registry of the test's own: the host registers the built module in it.
  setenv("QUILLO_REGISTRY", (::testing::TempDir() + "/lesson-registry").c_str(), 1);
  ProcessRun r;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
  const int s = pclose(p);
  r.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  return r;
}

std::string outFolder(const std::string& name) {
  const std::string dir = ::testing::TempDir() + "/lesson-" + name;
  std::filesystem::remove_all(dir);
  return dir;
}

nlohmann::json jsonOf(const ProcessRun& r) {
  const auto start = r.out.find('{');
  EXPECT_NE(start, std::string::npos) << r.out;
  return nlohmann::json::parse(r.out.substr(start == std::string::npos ? 0 : start));
}

const std::string kHost = QUILLO_LESSON_HOST;
const std::string kSamples = QUILLO_LESSON_SAMPLES;

TEST(LessonHost, SampleLessonHearsTheSentencesAndFindsTheWrongWord) {
  unsetenv("DISPLAY");
  const std::string out = outFolder("sample");
  const ProcessRun r = run(kHost + " --json --out " + out);
  ASSERT_EQ(r.status, 0) << r.out;
  const auto report = jsonOf(r);
  const auto& ex = report["exercises"];
  ASSERT_EQ(ex.size(), 3u);

  EXPECT_EQ(ex[0]["sentence"], 0);
  EXPECT_GT(ex[0]["score"].get<int>(), 0);

  // "I would like a cup of tea" was said as "... of milk".
  EXPECT_EQ(ex[1]["sentence"], 0);
  const auto& words = ex[1]["words"];
  ASSERT_EQ(words.size(), 7u);
  int others = 100;
  for (int i = 0; i < 6; ++i) others = std::min(others, words[i]["score"].get<int>());
  EXPECT_LT(words[6]["score"].get<int>() + 15, others) << words.dump();

  EXPECT_TRUE(ex[2].contains("comparison")) << ex[2].dump();
  for (const auto& e : ex) {
    EXPECT_TRUE(std::filesystem::file_size(e["picture"].get<std::string>()) > 1000);
    EXPECT_TRUE(std::filesystem::exists(e["take_file"].get<std::string>()));
    EXPECT_TRUE(std::filesystem::exists(e["mp3_file"].get<std::string>()));
    EXPECT_TRUE(std::filesystem::exists(e["snapshot"].get<std::string>()));
  }
}

TEST(LessonHost, MalformedLessonGivesStatus2AndNamesTheFault) {
  const std::string path = ::testing::TempDir() + "/malformed.json";
  std::ofstream(path) << R"({"exercises": [{"sentences": ["a", 7]}]})";
  const ProcessRun r = run(kHost + " " + path);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find(path + ": exercises[0].sentences[1]: must be a text"), std::string::npos) << r.out;
}

}  // namespace
