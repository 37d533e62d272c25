#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "smt/SMTAnswer.hpp"

namespace ovrin::SMT {
namespace {

using ::testing::ExitedWithCode;

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

std::variant<std::optional<Assignment>, Parse::ParseError> read(const std::string& text) {
  Parse::Input in = Parse::Input::fromString(kAnswerSourceName, text);
  return parseSMTOutput(in);
}

// ---- accepted answers ----

struct Accepted {
  std::string text;
  std::optional<Assignment::Pairs> model;  // names as the solver wrote them
};

const Accepted kAccepted[] = {
    {"sat\n((x 1)(y (- 2)))\n", Assignment::Pairs{{"x", 1}, {"y", -2}}},
    {"sat\n((x 1)\n (y (- 2)))\n", Assignment::Pairs{{"x", 1}, {"y", -2}}},
    {"sat((x true)(y false))", Assignment::Pairs{{"x", 1}, {"y", 0}}},
    {"sat ( ( x 1 ) )", Assignment::Pairs{{"x", 1}}},
    {"\r\n\t\u3000sat\u00a0((x 1))", Assignment::Pairs{{"x", 1}}},
    // Present and empty: a model without values, not "no model".
    {"sat\n()\n", Assignment::Pairs{}},
    {"sat\n((x 1)(x 2))\n", Assignment::Pairs{{"x", 1}, {"x", 2}}},
    // Nothing after the value list, or after "unsat", matters.
    {"sat\n((x 1)) garbage (((", Assignment::Pairs{{"x", 1}}},
    {"unsat", std::nullopt},
    {"unsat\n(error \"line 5 column 10: model is not available\")\n", std::nullopt},
    {"unsatisfiable", std::nullopt},
    {"\n   unsat\n", std::nullopt},
    // Values: any digits modulo 2^64, a parenthesised sign only, Booleans
    // for any variable.
    {"sat ((x 00012))", Assignment::Pairs{{"x", 12}}},
    {"sat ((a (-5))(b (- 5))(c ( - 5 ))(d (- 0)))", Assignment::Pairs{{"a", -5}, {"b", -5}, {"c", -5}, {"d", 0}}},
    {"sat ((a 9223372036854775807)(b 9223372036854775808)(c 18446744073709551616)"
     "(d 18446744073709551617)(e (- 9223372036854775808)))",
     Assignment::Pairs{{"a", kMax}, {"b", kMin}, {"c", 0}, {"d", 1}, {"e", kMin}}},
    {"sat ((n true)(p 7))", Assignment::Pairs{{"n", 1}, {"p", 7}}},
    // Names: anything up to blanks, line breaks, NUL, commas and parentheses.
    {"sat ((|ab| 1)(_x_x45_1 2)(\"q;\u00e9\" 3)(a\vb\fc 4)(1x 5))",
     Assignment::Pairs{{"|ab|", 1}, {"_x_x45_1", 2}, {"\"q;\u00e9\"", 3}, {"a\vb\fc", 4}, {"1x", 5}}},
};

TEST(SMTAnswer, ReadsUnsatOrTheValueList) {
  for (const Accepted& c : kAccepted) {
    auto result = read(c.text);
    auto* answer = std::get_if<std::optional<Assignment>>(&result);
    ASSERT_NE(answer, nullptr) << c.text << "\n" << Parse::render_parse_error(std::get<Parse::ParseError>(result));
    ASSERT_EQ(answer->has_value(), c.model.has_value()) << c.text;
    if (c.model) {
      EXPECT_EQ((*answer)->pairs(), *c.model) << c.text;
    }
  }
}

// ---- reports ----

struct Rejected {
  std::string text;
  std::string report;
};

const Rejected kRejected[] = {
    // "un" matched the start of "unsat", so only that alternative's error is
    // left.
    {"unknown\n", "\"(stdin)\" (line 1, column 1):\nunexpected \"k\"\nexpecting \"unsat\""},
    {"", "\"(stdin)\" (line 1, column 1):\nunexpected end of input\nexpecting white space, \"sat\" or \"unsat\""},
    {"  ", "\"(stdin)\" (line 1, column 3):\nunexpected end of input\nexpecting space or \"unsat\""},
    {"(error \"line 1 column 1: invalid command\")\nsat\n((x 1))\n",
     "\"(stdin)\" (line 1, column 1):\nunexpected \"(\"\nexpecting white space, \"sat\" or \"unsat\""},
    {"SAT\n", "\"(stdin)\" (line 1, column 1):\nunexpected \"S\"\nexpecting white space, \"sat\" or \"unsat\""},
    {"saturday", "\"(stdin)\" (line 1, column 4):\nunexpected \"u\"\nexpecting white space or \"(\""},
    {"sat", "\"(stdin)\" (line 1, column 4):\nunexpected end of input\nexpecting white space or \"(\""},
    {"sat\n((x (_ bv5 8)))\n",
     "\"(stdin)\" (line 2, column 6):\nunexpected \"_\"\nexpecting white space or \"-\""},
    {"sat\n((x -5))\n",
     "\"(stdin)\" (line 2, column 5):\nunexpected \"-\"\n"
     "expecting space, white space, \"true\", \"false\", \"(\" or digit"},
    {"sat\n((x 1)\n",
     "\"(stdin)\" (line 3, column 1):\nunexpected end of input\nexpecting white space, \"(\" or \")\""},
    {"sat\n((x 1 2))\n",
     "\"(stdin)\" (line 2, column 7):\nunexpected \"2\"\nexpecting space, white space or \")\""},
    // Leading white space: the "unsat" retry consumes it and reports alone.
    {" sat\n((x -5))\n", "\"(stdin)\" (line 1, column 2):\nunexpected \"s\"\nexpecting space or \"unsat\""},
    // A vertical tab belongs to the name, so the value is missing.
    {"sat\n((x\vtrue))\n",
     "\"(stdin)\" (line 2, column 9):\nunexpected \")\"\n"
     "expecting white space, \"true\", \"false\", \"(\" or digit"},
    {"sat\n((|a b| 1))\n",
     "\"(stdin)\" (line 2, column 6):\nunexpected \"b\"\n"
     "expecting space, white space, \"true\", \"false\", \"(\" or digit"},
    {"sat\n((x truex))\n", "\"(stdin)\" (line 2, column 9):\nunexpected \"x\"\nexpecting white space or \")\""},
    // A value that begins like "true" is taken back and read as a number:
    // both errors stand at its start and are joined after what the name left.
    {"sat\n((x t))\n",
     "\"(stdin)\" (line 2, column 5):\nunexpected \"t\"\nexpecting space, \"true\", white space, \"(\" or digit"},
    {"sat\n((x (- y)))\n", "\"(stdin)\" (line 2, column 8):\nunexpected \"y\"\nexpecting space or digit"},
    {"sat\n(x 1)\n", "\"(stdin)\" (line 2, column 2):\nunexpected \"x\"\nexpecting white space, \"(\" or \")\""},
};

TEST(SMTAnswer, ReportsWhereTheAnswerWentWrong) {
  for (const Rejected& c : kRejected) {
    auto result = read(c.text);
    auto* error = std::get_if<Parse::ParseError>(&result);
    ASSERT_NE(error, nullptr) << c.text;
    EXPECT_EQ(Parse::render_parse_error(*error), c.report) << c.text;
  }
}

// The solver may keep its output open after the answer: the reader must not
// wait for more than the one character after the answer's white space.
TEST(SMTAnswer, ReadsNoFurtherThanTheAnswerNeeds) {
  for (const auto& [chunks, isSat] : std::vector<std::pair<std::vector<std::string>, bool>>{
           {{"uns", "at \n", "x"}, false}, {{"sat\n((x 1)", ")", "\n", "("}, true}}) {
    std::deque<std::string> rest(chunks.begin(), chunks.end());
    Parse::Input in(kAnswerSourceName, "test output", [&rest](char* buffer, std::size_t capacity) {
      if (rest.empty()) {
        ADD_FAILURE() << "read past the answer";
        return std::size_t{0};
      }
      std::size_t n = rest.front().copy(buffer, capacity);
      rest.front().erase(0, n);
      if (rest.front().empty()) rest.pop_front();
      return n;
    });
    auto result = parseSMTOutput(in);
    auto* answer = std::get_if<std::optional<Assignment>>(&result);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->has_value(), isSat);
    EXPECT_TRUE(rest.empty());
  }
}

// ---- lookups of escaped names ----

TEST(SMTAnswer, LookupsUnescapeTheNames) {
  std::optional<Assignment> m = parseAll("sat ((_x 1)(_x 2)(__x65_ 3)(_S__1__f__g 4)(_f_x35_ (- 5)))");
  ASSERT_TRUE(m);
  EXPECT_EQ(*m->find("x"), 1);
  EXPECT_EQ(*m->find("A"), 3);
  EXPECT_EQ(*m->find("S_1_f_g"), 4);
  EXPECT_EQ(*m->find("f#"), -5);
  EXPECT_EQ(m->find("_x"), nullptr);
  EXPECT_EQ(m->find(""), nullptr);
}

// A malformed name is harmless until a lookup's comparison reaches its
// malformed part; a comparison stops at the first differing character.
TEST(SMTAnswer, MalformedNamesMatterOnlyWhereALookupReadsThem) {
  Assignment m = Assignment::fromEscaped({{"_a", 1}, {"_ab_y", 2}, {"_ac", 3}, {"|ab|", 4}, {"_a", 5}});
  EXPECT_EQ(*m.find("a"), 1);
  EXPECT_EQ(*m.find("ac"), 3);  // "_ab_y" is read as far as its b
}

struct LookupDeath {
  Assignment::Pairs pairs;
  std::string name;
  std::string message;  // a regular expression for the whole of standard error
};

TEST(SMTAnswerDeathTest, LookupsThatReachAMalformedPartEndTheRun) {
  const LookupDeath cases[] = {
      {{{"|ab|", 1}}, "x", R"(^ovrin: unexpected string: "\|ab\|"
$)"},
      {{{"_a", 1}, {"x", 2}, {"_b", 3}}, "b", R"(^ovrin: unexpected string: "x"
$)"},
      {{{"_b_y", 1}}, "b", "^ovrin: unknown escape code: y\n$"},
      {{{"_b_y", 1}}, "bz", "^ovrin: unknown escape code: y\n$"},
      {{{"_ab_", 1}}, "ab", "^ovrin: unexpacted end of string\n$"},
      {{{"_a_x1114112_", 1}}, "ab", "^ovrin: unescape: bad character code: 1114112\n$"},
  };
  for (const LookupDeath& c : cases) {
    Assignment m = Assignment::fromEscaped(c.pairs);
    EXPECT_EXIT(m.find(c.name), ExitedWithCode(1), c.message) << c.name;
  }
}

TEST(SMTAnswerDeathTest, ParseAllEndsTheRunWithTheReport) {
  EXPECT_EXIT(parseAll("unknown\n"), ExitedWithCode(1),
              ::testing::Eq("ovrin: \"(stdin)\" (line 1, column 1):\nunexpected \"k\"\nexpecting \"unsat\"\n"));
}

}  // namespace
}  // namespace ovrin::SMT
