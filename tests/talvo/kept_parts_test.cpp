// The disk-based variant's scratch file of the model's big parts: a part kept again under its
// handle reads back as last kept, and parts read from many threads at once come back whole.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "talvo/store/kept_parts.h"

using namespace talvo;

namespace {

// Every field follows from i alone, so a reader thread can build the value it expects without
// sharing anything with the writer. The lengths vary on purpose: i = 2 gives a comment of 74
// characters, i = 602 one of 22274 % 5000 = 2274, and i = 0 an empty comment and an empty second
// parameter.
FunctionDetails DetailsOf(int i) {
  FunctionDetails d;
  d.metrics.lines = static_cast<std::uint32_t>(i);
  d.signature = "int f" + std::to_string(i) + "(void)";
  d.parameters = {"int a" + std::to_string(i), std::string(static_cast<std::size_t>(i % 700), 'p')};
  d.comment = std::string(static_cast<std::size_t>(i * 37 % 5000), 'c');
  return d;
}

TEST(KeptParts, PartsKeptAgainAndReadFromManyThreadsComeBackAsLastKept) {
  constexpr int kFunctions = 600;
  KeptParts kept;
  ASSERT_TRUE(kept.Open());
  Program program;
  program.files = {"a.c"};
  program.structure.resize(1);
  program.functions.resize(kFunctions);
  for (int i = 0; i < kFunctions; ++i) {
    FunctionDetails d = DetailsOf(i + kFunctions);  // replaced below for every other one
    std::int64_t handle = kept.Keep(0, d);
    ASSERT_GT(handle, 0);
    // Keeping under an existing handle must return that same handle. The second value differs in
    // length from the first: for i = 2 a comment of 2274 characters gives way to one of 74.
    if (i % 2 == 0) {
      d = DetailsOf(i);
      ASSERT_EQ(kept.Keep(handle, d), handle);
    }
    program.keptDetails.push_back(handle);
    // Strip only after Keep has had the full value; the program is given what is left.
    StripKept(d);
    program.functions[static_cast<std::size_t>(i)].details = d;
  }
  SourceStructure s;
  s.lines.lines = 12;
  s.constructs = {{3, 9, ConstructKind::Loop, 1, 0}};
  s.expansions = {{4, "TWICE(x) => ((x) * 2)"}};
  program.keptStructure = {kept.Keep(s)};
  StripKept(s);
  program.structure[0] = s;
  const ProgramView view(program);
  kept.Serve(view);

  std::vector<std::thread> readers;
  std::vector<int> wrong(8, 0);
  for (std::size_t t = 0; t < wrong.size(); ++t) {
    readers.emplace_back([&, t] {
      for (int i = 0; i < kFunctions; ++i) {
        // 7 and 600 share no factor, so each reader visits every function once, and the readers
        // start 11 apart.
        const int f = (i * 7 + static_cast<int>(t) * 11) % kFunctions;
        const FunctionDetails want = DetailsOf(f % 2 == 0 ? f : f + kFunctions);
        const auto got = kept.Details(f);
        // Each thread counts in its own slot, so no lock is needed; the slots are read after the
        // joins.
        wrong[t] += got->signature != want.signature || got->parameters != want.parameters ||
                    got->comment != want.comment || got->metrics.lines != want.metrics.lines;
      }
    });
  }
  for (std::thread& r : readers) r.join();
  for (std::size_t t = 0; t < wrong.size(); ++t) EXPECT_EQ(wrong[t], 0) << "reader " << t;
  const auto structure = kept.Structure(0);
  EXPECT_EQ(structure->lines.lines, 12u);
  ASSERT_EQ(structure->constructs.size(), 1u);
  EXPECT_EQ(structure->constructs[0].endLine, 9u);
  ASSERT_EQ(structure->expansions.size(), 1u);
  EXPECT_EQ(structure->expansions[0].text, "TWICE(x) => ((x) * 2)");
  EXPECT_FALSE(kept.Failed());
}

}  // namespace
