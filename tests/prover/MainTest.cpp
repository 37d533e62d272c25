/*
 * Tests the command-line front end and the parsing of the co-rewrite pair order. The helper parse
 * runs opt with string streams in place of standard output and error. It returns either the parsed
 * Command or an exit code, together with the text written to each stream. The order tests check
 * that an order string is split at commas into candidates that are only built when called, and
 * that unsupported items end the process with code 1.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "prover/Main.hpp"

namespace ovrin::Main {
namespace {

// Either a Command to run or the exit status opt chose, plus everything it wrote to each stream.
struct Outcome {
  std::variant<Command, int> result;
  std::string out, err;
};

Outcome parse(std::vector<const char*> args) {
  // The vector stands in for argv, whose first element is the program name, so the test arguments
  // begin at index one.
  args.insert(args.begin(), "ovrin");
  std::ostringstream out, err;
  auto result = opt(static_cast<int>(args.size()), args.data(), out, err);
  return {result, out.str(), err.str()};
}

TEST(CommandLine, OrderAndTarget) {
  struct Case {
    std::vector<const char*> args;
    std::string order, file;
  };
  // Options may come before or after the target, the long form works, blanks in the order are kept
  // as given, and an empty order is accepted; without -o the default order is used.
  for (const Case& c :
       {Case{{"p.ari"}, "L-,L+,F,GTL+,GL-L-,GTF", "p.ari"}, Case{{"-o", "L+", "p.ari"}, "L+", "p.ari"},
        Case{{"p.ari", "-o", "L+"}, "L+", "p.ari"}, Case{{"--order", " F ", "p.ari"}, " F ", "p.ari"},
        Case{{"-o", "", "p.ari"}, "", "p.ari"}}) {
    Outcome o = parse(c.args);
    ASSERT_TRUE(std::holds_alternative<Command>(o.result));
    EXPECT_EQ(std::get<Command>(o.result).order, c.order);
    EXPECT_EQ(std::get<Command>(o.result).file, c.file);
    // A successful parse writes nothing to either stream.
    EXPECT_EQ(o.out + o.err, "");
  }
}

TEST(CommandLine, HelpScreen) {
  // Help is given even beside a mistake in the rest of the command line.
  for (auto args : {std::vector<const char*>{"--help"}, std::vector<const char*>{"-h", "p.ari"},
                    std::vector<const char*>{"--bogus", "-h"}}) {
    Outcome o = parse(args);
    ASSERT_TRUE(std::holds_alternative<int>(o.result));
    EXPECT_EQ(std::get<int>(o.result), 0);
    EXPECT_EQ(o.err, "");
    // rfind with start position 0 can only match at 0, so this checks that the output begins with
    // the banner.
    EXPECT_EQ(o.out.rfind("Ovrin --- an infeasibility prover, version 0.2\n", 0), 0u) << o.out;
    EXPECT_NE(o.out.find("-o,--order ORDER"), std::string::npos);
    EXPECT_NE(o.out.find("co-rewrite pair configuration"), std::string::npos);
    EXPECT_NE(o.out.find("target file in ARI format"), std::string::npos);
    EXPECT_EQ(o.out.find("GTL+"), std::string::npos);  // the default is not shown
    // The footer must start on a line of its own.
    EXPECT_NE(o.out.find(std::string("\n") + ovrinHelpFooter), std::string::npos);
  }
}

// Scripts rely on the form: the parser's message on one line, then the usage
// line, and nothing on standard output.
TEST(CommandLine, BadCommandLines) {
  // The cases are: no target, two targets, an unknown short option, -o without a value, an unknown
  // long option, and -o given twice.
  for (auto args :
       {std::vector<const char*>{}, std::vector<const char*>{"p", "q"}, std::vector<const char*>{"-x", "p"},
        std::vector<const char*>{"p", "-o"}, std::vector<const char*>{"--bogus", "p"},
        std::vector<const char*>{"-o", "L+", "-o", "L-", "p"}}) {
    Outcome o = parse(args);
    ASSERT_TRUE(std::holds_alternative<int>(o.result));
    EXPECT_EQ(std::get<int>(o.result), 1);
    EXPECT_EQ(o.out, "");
    const std::size_t lineEnd = o.err.find('\n');
    ASSERT_NE(lineEnd, std::string::npos) << o.err;
    // A message line that is not empty, followed by the usage line and nothing else.
    EXPECT_GT(lineEnd, 0u) << o.err;
    EXPECT_EQ(o.err.substr(lineEnd + 1), "Usage: ovrin [OPTIONS] TARGET\n") << o.err;
  }
}

TEST(CommandLine, FooterLines) {
  std::string footer = ovrinHelpFooter;
  EXPECT_EQ(std::count(footer.begin(), footer.end(), '\n'), 15);
  EXPECT_NE(footer.find("      | F'              (=A \u2229 \u2A7EA#, >A#) with interpretation A on {0,1}\n"),
            std::string::npos);
}

}  // namespace
}  // namespace ovrin::Main

namespace ovrin::Main {
namespace {

TEST(OrderConfiguration, ItemsAreSplitAtEveryCommaAndBuiltOnlyWhenReached) {
  // Empty pieces are kept: "" gives one item and "L+," gives two.
  EXPECT_EQ(corewritePairs("").size(), 1u);
  EXPECT_EQ(corewritePairs("L+,").size(), 2u);
  EXPECT_EQ(corewritePairs(defaultOrder).size(), 6u);
  std::vector<Candidate> candidates = corewritePairs("L+,,F");  // building the list examines nothing
  ASSERT_EQ(candidates.size(), 3u);
  // Building "L+" succeeds; the empty middle item ends the process only when it is called.
  candidates[0]();
  // The empty item leaves two spaces between the colon and "is".
  EXPECT_EXIT(candidates[1](), ::testing::ExitedWithCode(1), "^ovrin: corewritePair:  is not supported.\n$");
}

TEST(OrderConfiguration, UnsupportedItems) {
  // Items are case-sensitive, surrounding blanks are not trimmed, and doubled or unknown letters
  // are rejected.
  for (std::string item : {"l+", " L+", "L+ ", "F''", "FF", "T", "P"}) {
    std::string pattern = item;
    // Escapes each '+' for the death-test regex; searching again from at+2 skips the inserted
    // backslash and the plus itself, so "L+" becomes "L\+" and the next search starts at 3.
    for (std::size_t at = pattern.find('+'); at != std::string::npos; at = pattern.find('+', at + 2))
      pattern.insert(at, 1, '\\');
    EXPECT_EXIT(corewritePair(item), ::testing::ExitedWithCode(1),
                "^ovrin: corewritePair: " + pattern + " is not supported.\n$")
        << item;
  }
}

}  // namespace
}  // namespace ovrin::Main
