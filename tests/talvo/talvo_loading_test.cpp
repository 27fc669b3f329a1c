// The clang libraries are loaded by a run that needs them and by no other: with the LLVM
// library under libclang broken, what parses nothing works as ever, and what must parse or
// reformat says in one line why it cannot.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "tests/talvo/talvo_run.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kRun = "-C3 -F0 -T0 -R0 -Q0 -H0 -N0 -D1 -~b0 -Okept programs/one.c programs/two.c programs/lib.c";

// How often `part` is in `text`.
int Occurrences(const std::string& text, const std::string& part) {
  int lines = 0;
  for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++lines;
  return lines;
}

TEST(ClangLibraries, LoadedOnlyByARunThatParsesOrReformats) {
  TalvoScratch scratch;
  // An empty file by the LLVM library's name, found before the real one: libclang, libclang-cpp
  // and the reformatter cannot be loaded, but the program starts.
  fs::create_directory(scratch.Path() / "broken");
  std::ofstream(scratch.Path() / "broken" / fs::path(VANTO_LLVM_FILE).filename());
  const std::string broken = "TALVO_JOBS=2 LD_LIBRARY_PATH='" + (scratch.Path() / "broken").string() + "'";

  for (const char* info : {"--help", "--version"}) {
    const TalvoRun run = scratch.Run(info, broken, "REDEDavu");
    EXPECT_EQ(run.status, 0) << info << ": " << run.err;
    EXPECT_FALSE(run.out.empty()) << info;
  }
  const std::string reformatting = std::string("-L3 ") + kRun;
  const TalvoRun fresh = scratch.Run(reformatting, "TALVO_JOBS=2", "REDEDavu");
  ASSERT_EQ(fresh.status, 0) << fresh.err;
  ASSERT_EQ(fresh.files.count("kept.fsl"), 1u);
  const std::string reformatted = ReadText(scratch.Path() / "programs/one.c.NEW");
  ASSERT_FALSE(reformatted.empty());

  const TalvoRun kept = scratch.Run(reformatting, broken, "REDEDavu");
  EXPECT_EQ(kept.status, 0) << kept.err;
  EXPECT_NE(kept.out.find("Reports up to date"), std::string::npos) << kept.out;

  // Every unit taken from the database, every report written again: nothing parsed.
  fs::remove(scratch.Path() / "kept.fsl");
  const TalvoRun loaded = scratch.Run(kRun, broken, "REDEDavu");
  EXPECT_EQ(loaded.status, 0) << loaded.err;
  EXPECT_EQ(Occurrences(loaded.err, "(unchanged)"), 3) << loaded.err;
  ASSERT_EQ(loaded.files.count("kept.fsl"), 1u);
  EXPECT_EQ(loaded.files.at("kept.fsl"), fresh.files.at("kept.fsl"));

  // Reformatting with every unit from the database: the reformatter needs libclang.
  fs::remove(scratch.Path() / "programs/one.c.NEW");
  const TalvoRun reformat = scratch.Run(reformatting, broken, "REDEDavu");
  EXPECT_EQ(reformat.status, 1);
  EXPECT_EQ(Occurrences(reformat.err, "REDEDavu: libclang cannot be loaded: "), 1) << reformat.err;
  EXPECT_FALSE(fs::exists(scratch.Path() / "programs/one.c.NEW"));

  // A source changed must be parsed: one line says why it cannot be, and nothing is written.
  std::ofstream(scratch.Path() / "programs/two.c", std::ios::app) << "/* changed */\n";
  fs::remove(scratch.Path() / "kept.fsl");
  const TalvoRun parse = scratch.Run(kRun, broken, "REDEDavu");
  EXPECT_EQ(parse.status, 1);
  EXPECT_EQ(Occurrences(parse.err, "REDEDavu: libclang cannot be loaded: "), 1) << parse.err;
  EXPECT_NE(parse.err.find(fs::path(VANTO_LLVM_FILE).filename().string()), std::string::npos) << parse.err;
  EXPECT_EQ(parse.files.count("kept.fsl"), 0u);

  // With the libraries at hand again, the same run parses what changed.
  const TalvoRun mended = scratch.Run(reformatting, "TALVO_JOBS=2", "REDEDavu");
  EXPECT_EQ(mended.status, 0) << mended.err;
  EXPECT_EQ(ReadText(scratch.Path() / "programs/one.c.NEW"), reformatted);
}

// The reformatter is found beside the program as it is installed, and is part of what a kept
// run is made of: a copy of the program elsewhere runs, says when it reformats that its
// reformatter is not there, reformats once it is, and keeps its outputs until it changes.
TEST(ClangLibraries, TheReformatterIsFoundBesideTheProgram) {
  TalvoScratch scratch;
  fs::create_directory(scratch.Path() / "bin");
  const fs::path copy = scratch.Path() / "bin/REDEDavu";
  fs::copy_file(fs::path(VANTO_BINARY_DIR) / "bin/TALVO", copy);
  const std::string reformatting = std::string("-L3 ") + kRun;
  const TalvoRun plain = scratch.Run(kRun, "TALVO_JOBS=2", copy.string());
  EXPECT_EQ(plain.status, 0) << plain.err;
  const TalvoRun missing = scratch.Run(reformatting, "TALVO_JOBS=2", copy.string());
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(Occurrences(missing.err, "REDEDavu: the reformatter cannot be loaded: "), 1) << missing.err;
  EXPECT_NE(missing.err.find("talvo_reformat.so"), std::string::npos) << missing.err;
  EXPECT_NE(missing.out.find("Reformatted sources (0 of 3"), std::string::npos) << missing.out;

  const fs::path plugin = (scratch.Path() / "bin" / VANTO_REFORMATTER_FROM_PROGRAM).lexically_normal();
  fs::create_directories(plugin.parent_path());
  fs::copy_file(fs::path(VANTO_BINARY_DIR) / "bin" / VANTO_REFORMATTER_FROM_PROGRAM, plugin);
  const TalvoRun found = scratch.Run(reformatting, "TALVO_JOBS=2", copy.string());
  EXPECT_EQ(found.status, 0) << found.err;
  EXPECT_NE(found.out.find("Reformatted sources (3 of 3"), std::string::npos) << found.out;
  const TalvoRun kept = scratch.Run(reformatting, "TALVO_JOBS=2", copy.string());
  EXPECT_NE(kept.out.find("Reports up to date"), std::string::npos) << kept.out;
  fs::last_write_time(plugin, fs::last_write_time(plugin) + std::chrono::seconds(1));
  const TalvoRun changed = scratch.Run(reformatting, "TALVO_JOBS=2", copy.string());
  EXPECT_EQ(changed.status, 0) << changed.err;
  EXPECT_NE(changed.out.find("Reports written:"), std::string::npos) << changed.out;
}

}  // namespace
