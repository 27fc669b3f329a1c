/*
 * Builds a help source of made-up topics, with all chance drawn from one seeded generator. Words
 * come from a fixed table with falling weights; attributes, links, blank lines and closing rules
 * are scattered by percentage. Each line's text and attributes grow together, one attribute per
 * character. Adding or reordering a draw shifts those after it and so changes the generated text.
 */
#include "bench/help/generated_help.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace helpbench {
namespace {

const char* const kWords[] = {
    "the",     "of",       "a",        "to",        "and",      "in",       "is",       "file",    "switch",
    "TALVO",   "dialog",   "control",  "function",  "report",   "source",   "with",     "for",     "when",
    "setting", "value",    "default",  "listing",   "comment",  "line",     "lines",    "column",  "written",
    "read",    "reference", "include", "directory", "menu",     "topic",    "help",     "keyword", "brace",
    "indent",  "spaces",   "page",     "width",     "title",    "output",   "name",     "names",   "check",
    "box",     "button",   "OK",       "Cancel",    "Escape",   "choose",   "shows",    "expand",  "macro",
    "define",  "constant", "tree",     "diagram",   "called",   "calling",  "system",   "summary", "metrics",
    "complexity", "path",  "logic",    "operator",  "identifier", "global", "local",    "typedef", "struct",
    "cross-reference", "extension", "beeps", "colour", "notices", "memory", "processed", "enabled"};

}  // namespace

vantohelp::HelpSource GenerateHelp(int topics, std::uint32_t seed) {
  std::mt19937 random(seed);
  const std::size_t vocabulary = sizeof kWords / sizeof kWords[0];
  std::vector<double> weights;
  // The word at index i weighs 1/(i+1)^0.9, so index 0 weighs 1 and index 1 about 0.54; the order
  // of kWords therefore sets how often each appears.
  for (std::size_t i = 0; i < vocabulary; ++i) weights.push_back(1.0 / std::pow(static_cast<double>(i + 1), 0.9));
  std::discrete_distribution<std::size_t> word(weights.begin(), weights.end());
  // The upper bound of `target` is topics - 1, so `topics` must be at least 1.
  std::uniform_int_distribution<int> lines(8, 40), percent(0, 99), target(0, topics - 1);

  vantohelp::HelpSource source;
  for (int t = 0; t < topics; ++t) {
    vantohelp::HelpTopic topic;
    topic.names = {"topic." + std::to_string(t)};
    vantohelp::HelpLine heading;
    heading.text = " Topic " + std::to_string(t) + " ";
    heading.attrs.assign(heading.text.size(), 1);
    topic.lines.push_back(heading);
    int count = lines(random);
    for (int l = 0; l < count; ++l) {
      vantohelp::HelpLine line;
      if (percent(random) < 12) {
        topic.lines.push_back(line);
        continue;
      }
      if (percent(random) < 15) line.text = "    ";
      while (line.text.size() < 60) {
        std::string w = kWords[word(random)];
        std::uint8_t attribute = percent(random) < 5 ? 4 : 0;
        if (percent(random) < 4) {
          vantohelp::CrossRefSpec x{};
          // Columns count from 1 and include both ends: a four-letter word added after 10
          // characters gets columns 11 to 14.
          x.firstColumn = static_cast<std::uint8_t>(line.text.size() + 1);
          x.lastColumn = static_cast<std::uint8_t>(line.text.size() + w.size());
          x.name = "topic." + std::to_string(target(random));
          line.refs.push_back(x);
          attribute = 2;
        }
        line.text += w;
        // Resizing fills only the new places, so earlier characters keep their attributes.
        line.attrs.resize(line.text.size(), attribute);
        line.text += ' ';
        line.attrs.push_back(0);
      }
      // The space after the last word is dropped from text and attributes alike, to keep their
      // lengths equal.
      line.text.pop_back();
      line.attrs.pop_back();
      topic.lines.push_back(line);
    }
    if (percent(random) < 30) {
      vantohelp::HelpLine rule;
      rule.text = std::string(60, '-');
      rule.attrs.assign(60, 0);
      topic.lines.push_back(rule);
    }
    source.topics.push_back(topic);
  }
  return source;
}

}  // namespace helpbench
