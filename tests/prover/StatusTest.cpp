/*
 * Tests how statuses are printed and how args uses a symbol's flags to pick which arguments of a
 * term to keep.
 */
#include <gtest/gtest.h>

#include "prover/Status.hpp"
#include "support/TermSyntax.hpp"

namespace ovrin {
namespace {

using ovrin::testing::term;

TEST(Status, PrintedEntries) {
  // Twelve flags with only the last one set, so the printed position has two digits.
  std::vector<bool> twelve(12, false);
  twelve.back() = true;
  struct Case {
    Status::Entry entry;
    const char* text;
  };
  // Positions of set flags count from 1; no flags, or only false ones, print as [].
  for (const Case& c : {Case{{"f", {true, false, true}}, "f: [1,3]"}, Case{{"c", {}}, "c: []"},
                        Case{{"g", {false, false}}, "g: []"}, Case{{"h", twelve}, "h: [12]"},
                        Case{{"k", {true, true}}, "k: [1,2]"}})
    EXPECT_EQ(Status::showStatus_(c.entry), c.text);
}

TEST(Status, PrintedStatus) {
  // A header line, then the entries joined by line feeds with no trailing one.
  EXPECT_EQ(Status::showStatus({}), "status:\n");
  EXPECT_EQ(Status::showStatus({{"f", {true}}}), "status:\nf: [1]");
  EXPECT_EQ(Status::showStatus({{"f", {true}}, {"c", {}}}), "status:\nf: [1]\nc: []");
}

TEST(Status, Args) {
  // f appears twice; f(a,b) selecting b shows that the first entry is the one used.
  const Status::Status status = {
      {"f", {false, true}}, {"g", {true}}, {"h", {true, true, true}}, {"f", {true, true}}};
  struct Case {
    const char* term;
    Term::Terms selected;
  };
  // A variable yields no arguments; h's three flags against its single argument select only a.
  for (const Case& c : {Case{"f(a,b)", {term("b")}}, Case{"g(a,b)", {term("a")}}, Case{"h(a)", {term("a")}},
                        Case{"x", {}}, Case{"f(x,g(y))", {term("g(y)")}}})
    EXPECT_EQ(Status::args(status, term(c.term)), c.selected) << c.term;
  EXPECT_TRUE(Status::args({}, term("x")).empty());
}

TEST(StatusDeathTest, ArgsOfAnUnknownSymbol) {
  EXPECT_EXIT(Status::args({{"f", {true}}}, term("g(a)")), ::testing::ExitedWithCode(1),
              "^ovrin: function symbol g is not found in status\n$");
}

}  // namespace
}  // namespace ovrin
