// Every file the system writes, with the Nth write, sync, close or rename
// failing (a full disk, an I/O error): the save reports the failure, the
// file it would have replaced is byte for byte as before, and nothing is
// left beside it.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>

#include "platform/files/replacement_file.h"
#include "platform/registry/component_registry.h"
#include "recordings/mp3_export.h"
#include "recordings/take_saves.h"
#include "recordings/wav_file.h"
#include "recordings_support.h"
#include "scripted_dialog.h"

namespace {

// The fault the next save meets: the `nth` call of `step` fails with `error`.
struct FaultPlan {
  quillo::platform::FileStep step;
  int nth;
  int error;
  int seen = 0;
  bool fired = false;
};
FaultPlan* activePlan = nullptr;

}  // namespace

// Asked by every ReplacementFile in the process, the encoder library's too.
extern "C" __attribute__((visibility("default"))) int quillo_file_fault(int step) {
  if (!activePlan || step != static_cast<int>(activePlan->step) || ++activePlan->seen != activePlan->nth) return 0;
  activePlan->fired = true;
  return activePlan->error;
}

namespace quillo::testing {
namespace {

using namespace recordings;
using platform::FileStep;

std::set<std::string> namesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// One kind of save: `prepare` makes the file it replaces and returns its
// path; `save` runs it and says whether it reported success.
struct Operation {
  const char* name;
  std::function<std::string()> prepare;
  std::function<bool()> save;
};

struct SaveFaultsTest : ::testing::Test {
  TakeRig rig;
  TakeHistory history;
  Mp3Encoder encoder;
  ScriptedDialog dialog;
  std::unique_ptr<platform::ComponentRegistry> registry = platform::makeFileRegistry(rig.folder / "registry");

  void SetUp() override {
    std::filesystem::copy_file(QUILLO_LAME_LIBRARY, rig.folder / "lame.dll");
    encoder.load(rig.moduleFolder);
    ASSERT_TRUE(encoder.loaded());
    rig.recordSamples(std::vector<int16_t>(8000, 1234));
  }

  // A file that stands for an earlier good one.
  std::string earlierFile(const std::string& name) {
    writeFile(rig.folder / name, wavBytes(8000, 16, 1, 777, 42));
    return rig.folder / name;
  }

  std::vector<Operation> operations() {
    return {
        {"SaveWaveToFile", [&] { return earlierFile("take.wav"); },
         [&] { return saveWaveToFile(rig.access, "take.wav"); }},
        {"SaveThisWave", [&] { return earlierFile("wav_1.wav"); },
         [&] { return saveThisWave(rig.access, history); }},
        {"SaveWav", [&] { return earlierFile("given.wav"); },
         [&] { return saveWav(rig.access, history, rig.folder / "given.wav") == 1; }},
        {"SaveAll",
         [&] {
           writeFile(rig.folder / "kept.wav", wavBytes(16000, 16, 1, 3000));
           history.append(rig.folder / "kept.wav");
           return earlierFile("all.wav");
         },
         [&] {
           dialog.answers = {rig.folder / "all.wav"};
           return !saveAll(rig.access, history, dialog).empty();
         }},
        {"SaveMp3", [&] { return earlierFile("take.mp3"); },
         [&] { return saveMp3(rig.access, history, encoder, rig.folder / "take.mp3") == 1; }},
        {"SaveAsMp3", [&] { return earlierFile("asked.mp3"); },
         [&] {
           dialog.answers = {rig.folder / "asked.mp3"};
           return !saveAsMp3(rig.access, history, encoder, dialog, "x").empty();
         }},
        {"WavToMP3",
         [&] {
           writeFile(rig.folder / "in.wav", wavOfSamples(16000, std::vector<int16_t>(8000, 999)));
           return earlierFile("out.mp3");
         },
         [&] { return wavToMp3(encoder, rig.folder / "in.wav", rig.folder / "out.mp3"); }},
        {"registry update",
         [&] {
           EXPECT_EQ(registry->update([](platform::RegistryKey& root) { root.create("CLSID").setValue("", "old"); }),
                     platform::RegistryStatus::Ok);
           return rig.folder / "registry";
         },
         [&] {
           return registry->update([](platform::RegistryKey& root) { root.create("CLSID").setValue("", "new"); }) ==
                  platform::RegistryStatus::Ok;
         }},
    };
  }
};

TEST_F(SaveFaultsTest, AFailedStepKeepsTheEarlierFileAndLeavesNothing) {
  struct StepCase {
    const char* name;
    FileStep step;
  };
  const StepCase steps[] = {{"write", FileStep::Write},
                            {"fsync", FileStep::Sync},
                            {"close", FileStep::Close},
                            {"rename", FileStep::Rename}};
  for (const Operation& operation : operations()) {
    const std::string target = operation.prepare();
    const auto earlier = readFile(target);
    const auto names = namesIn(rig.folder.path());
    for (const StepCase& step : steps) {
      for (int nth : {1, 2, 3}) {
        for (int error : {ENOSPC, EIO}) {
          SCOPED_TRACE(std::string(operation.name) + ", " + step.name + " #" + std::to_string(nth) + ", " +
                       std::strerror(error));
          FaultPlan plan{step.step, nth, error};
          activePlan = &plan;
          const std::vector<std::string> historyBefore = history.entries();
          const bool saved = operation.save();
          activePlan = nullptr;
          if (!plan.fired) {
            // Fewer calls of this step than `nth`: the save went through; undo it.
            EXPECT_GT(nth, 1) << "the first call of every step is made";
            EXPECT_TRUE(saved);
            writeFile(target, earlier);
            history.reset();
            for (const auto& entry : historyBefore) history.append(entry);
            continue;
          }
          EXPECT_FALSE(saved);
          EXPECT_EQ(readFile(target), earlier);
          EXPECT_EQ(namesIn(rig.folder.path()), names);
          EXPECT_EQ(history.entries(), historyBefore);
        }
      }
    }
    history.reset();
  }
}

TEST_F(SaveFaultsTest, WithoutFaultsEverySaveReplacesItsFile) {
  for (const Operation& operation : operations()) {
    SCOPED_TRACE(operation.name);
    const std::string target = operation.prepare();
    const auto earlier = readFile(target);
    ASSERT_TRUE(operation.save());
    EXPECT_NE(readFile(target), earlier);
    history.reset();
  }
}

}  // namespace
}  // namespace quillo::testing
