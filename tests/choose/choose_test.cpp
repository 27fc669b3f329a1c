/*
 * Runs the built choose program as a child process and checks its exit status and exact output.
 * The status is the position of the chosen word, counted from 1, or 0 when nothing was chosen. The
 * rows of ChoiceCase go through Choose into console_run::Run and are compared with text built by
 * Prompt. The tests after the table cover the limit on words, the input left behind after a
 * choice, and memory use.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/console_run/console_run.h"

namespace {

using Words = std::vector<std::string>;

// The prompt showing these words.
std::string Prompt(const Words& words) {
  // Each word brings its own trailing blank, so {yes, no} ends in "no   ?  " with three blanks
  // before the question mark, and an empty list leaves four after the colon.
  std::string text = "What is your choice:  ";
  for (const std::string& word : words) text += word + " ";
  return text + "  ?  ";
}

console_run::Result Choose(const Words& words, const std::string& input) {
  return console_run::Run(console_run::Program("choose"), words, input);
}

struct ChoiceCase {
  const char* name;
  Words words;
  std::string input;
  int status;
  std::string output;
};

// GoogleTest finds this function by its name and signature and prints the case name instead of the
// object's bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class ChoiceTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoiceTest, AnswersAsExpected) {
  const ChoiceCase& c = GetParam();
  const console_run::Result result = Choose(c.words, c.input);
  EXPECT_EQ(result.status, c.status);
  EXPECT_EQ(result.out, c.output);
}

const std::string kLong(5000, 'q');

// A miss brings the prompt again with its ASCII letters in capitals. With {maybe, no} and the
// input "yes no", yes matches nothing, the capital prompt follows, and no, taken from the same
// line, gives status 2. At end of input the output gets a line end and the status is 0.
INSTANTIATE_TEST_SUITE_P(
    Answers, ChoiceTest,
    testing::Values(
        ChoiceCase{"UpperCaseAnswer", {"yes", "no"}, "YES\n", 1, Prompt({"yes", "no"})},
        ChoiceCase{"MixedCaseAnswer", {"yes", "no"}, "No\n", 2, Prompt({"yes", "no"})},
        ChoiceCase{"NoMatchPromptsInCapitals", {"yes", "no"}, "maybe\nyes\n", 1,
                   Prompt({"yes", "no"}) + Prompt({"YES", "NO"})},
        ChoiceCase{"FirstOfDuplicatesWins", {"no", "YES", "yes"}, "yes\n", 2, Prompt({"no", "YES", "yes"})},
        ChoiceCase{"BlanksAroundAnswer", {"yes", "no"}, "   yes   \n", 1, Prompt({"yes", "no"})},
        ChoiceCase{"TabsAndCrLfAreWhiteSpace", {"yes", "no"}, "\t\r\n no\r\n", 2, Prompt({"yes", "no"})},
        ChoiceCase{"WordsOnOneLineTriedInTurn", {"maybe", "no"}, "yes no\n", 2,
                   Prompt({"maybe", "no"}) + Prompt({"MAYBE", "NO"})},
        ChoiceCase{"LastWordWithoutLineEnd", {"yes", "no"}, "no", 2, Prompt({"yes", "no"})},
        ChoiceCase{"OnlyAsciiLettersFold", {"caf\xc3\xa9", "\xe9t\xe9"}, "CAF\xc3\x89 \xc9T\xc9 \xe9T\xe9\n", 2,
                   Prompt({"caf\xc3\xa9", "\xe9t\xe9"}) + Prompt({"CAF\xc3\xa9", "\xe9T\xe9"}) +
                       Prompt({"CAF\xc3\xa9", "\xe9T\xe9"})},
        ChoiceCase{"AccentedAnswerMatchesExactly", {"caf\xc3\xa9"}, "Caf\xc3\xa9\n", 1, Prompt({"caf\xc3\xa9"})},
        ChoiceCase{"LongAnswerReadWhole", {"yes", kLong}, kLong + " yes\n", 2, Prompt({"yes", kLong})},
        ChoiceCase{"LongUnmatchedAnswerIsOneWord", {"yes", "no"}, std::string(100000, 'x') + " yes\n", 1,
                   Prompt({"yes", "no"}) + Prompt({"YES", "NO"})},
        ChoiceCase{"EndOfInputIsNoChoice", {"yes", "no"}, "", 0, Prompt({"yes", "no"}) + "\n"},
        ChoiceCase{"EndOfInputAfterMisses", {"yes", "no"}, "maybe  \n", 0,
                   Prompt({"yes", "no"}) + Prompt({"YES", "NO"}) + "\n"},
        ChoiceCase{"NoWordsPromptAfterEveryAnswer", {}, "a b\n", 0,
                   "What is your choice:    ?  What is your choice:    ?  What is your choice:    ?  \n"}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// Exit statuses end at 255, so the 255th word is the last one that can be chosen.
TEST(ChooseTest, AtMost255Words) {
  Words words;
  for (int i = 1; i <= 255; ++i) words.push_back(std::string(1, 'w').append(std::to_string(i)));
  const console_run::Result last = Choose(words, "W255\n");
  EXPECT_EQ(last.status, 255);

  words.push_back("w256");
  // The list is refused before any prompt, although w1 would match its first word.
  const console_run::Result tooMany = Choose(words, "w1\n");
  EXPECT_EQ(tooMany.status, 0);
  EXPECT_EQ(tooMany.out, "choose: at most 255 words can be offered\n");
}

// After a choice, what follows the answer is left for the next reader of the input.
TEST(ChooseTest, RestOfInputLeftUnread) {
  // sh takes the argument after the command text as $0, here the path of choose. cat then reads
  // the same standard input and shows where choose stopped: the blank after yes is still there.
  const console_run::Result result = console_run::Run(
      "sh", {"-c", "\"$0\" yes no; echo \" status $?\"; cat", console_run::Program("choose")},
      "  yes rest\nmore\n");
  EXPECT_EQ(result.out, Prompt({"yes", "no"}) + " status 1\n rest\nmore\n");
}

// An endless word (here 256 MB of NUL bytes, as /dev/zero gives) is read in bounded memory:
// no more of it is kept than can match the longest word offered.
TEST(ChooseTest, LongAnswerIsReadInBoundedMemory) {
  console_run::TempDir dir;
  const std::string input = (dir / "zeros").string();
  const int fd = open(input.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  constexpr off_t kAnswer = off_t{256} << 20;
  // The leading blank ends the word of zeros, so yes is read as a second answer and matches the
  // second word offered.
  ASSERT_EQ(pwrite(fd, " yes\n", 5, kAnswer), 5);  // the rest of the file is a hole of zeros
  close(fd);

  // Spawned directly because console_run::Run takes its input as a string and returns no resource
  // usage.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const std::string program = console_run::Program("choose");
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("no"), const_cast<char*>("yes"), nullptr};
  char* envp[] = {nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage usage{};
  // wait4 reaps this child and gives the usage of it alone.
  ASSERT_EQ(wait4(pid, &status, 0, &usage), pid);

  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  // ru_maxrss counts kilobytes on Linux, so the bound is 64 MB, a quarter of the length of the
  // word.
  EXPECT_LT(usage.ru_maxrss, 64 * 1024) << "peak resident kilobytes";
}

}  // namespace
