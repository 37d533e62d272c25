/*
 * Tests evaluation in a finite algebra given as explicit tables: its printed form, the order in
 * which variable assignments are enumerated, term interpretation, and comparisons that must hold
 * under every assignment. A missing table row or variable ends the run with exit code 1, but only
 * when evaluation actually reaches it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "algebra/Finite.hpp"
#include "support/TermSyntax.hpp"

namespace ovrin::Finite {
namespace {

using ovrin::testing::term;

// f is "or" on {0,1}; c is 0.
const FiniteAlgebra orAlgebra{2, {{"f", {{{0, 0}, 0}, {{0, 1}, 1}, {{1, 0}, 1}, {{1, 1}, 1}}}, {"c", {{{}, 0}}}}};

TEST(Finite, PrintedForm) {
  EXPECT_EQ(show_algebra(orAlgebra),
            "carrier: {0,1}\ninterpretations:\nf_A(0,0) = 0\nf_A(0,1) = 1\nf_A(1,0) = 1\n"
            "f_A(1,1) = 1\nc_A = 0\n");
  EXPECT_EQ(show_algebra({2, {}}), "carrier: {0,1}\ninterpretations:\n");
  // A carrier of size 0 prints as {}, and a symbol with an empty table prints no rows.
  EXPECT_EQ(show_algebra({0, {{"e", {}}}}), "carrier: {}\ninterpretations:\n");
  EXPECT_EQ(show_algebra({3, {}}), "carrier: {0,1,2}\ninterpretations:\n");
  // A row with no arguments prints without parentheses.
  EXPECT_EQ(show_interpretation({"f#", {{{0, 1}, 1}, {{}, -1}}}), "f#_A(0,1) = 1\nf#_A = -1\n");
}

TEST(Finite, AssignmentsVaryTheLastVariableFastest) {
  using A = std::vector<VariableAssignment>;
  EXPECT_EQ(assignments(2, {"x", "y"}),
            (A{{{"x", 0}, {"y", 0}}, {{"x", 0}, {"y", 1}}, {{"x", 1}, {"y", 0}}, {{"x", 1}, {"y", 1}}}));
  EXPECT_EQ(assignments(3, {"x"}), (A{{{"x", 0}}, {{"x", 1}}, {{"x", 2}}}));
  // No variables give one empty assignment, whatever the size; one variable over an empty carrier
  // gives none.
  EXPECT_EQ(assignments(2, {}), A{{}});
  EXPECT_EQ(assignments(0, {}), A{{}});
  EXPECT_EQ(assignments(0, {"x"}), A{});
  // A repeated name still counts as its own position: 2^2 = 4.
  EXPECT_EQ(assignments(2, {"x", "x"}).size(), 4u);
  EXPECT_EQ(assignments(2, {"x", "y", "z"}).back(), (VariableAssignment{{"x", 1}, {"y", 1}, {"z", 1}}));
}

TEST(Finite, SemanticComparisons) {
  // With x bound twice, the first binding is read: f(c,x) = f(0,1) = 1, whereas x = 0 would give
  // 0.
  EXPECT_EQ(interpret(orAlgebra, {{"x", 1}, {"x", 0}}, term("f(c,x)")), 1);
  EXPECT_TRUE(geq_A(orAlgebra, term("f(x,y)"), term("x")));
  EXPECT_FALSE(gt_A(orAlgebra, term("f(x,y)"), term("x")));
  EXPECT_TRUE(eq_A(orAlgebra, term("f(x,c)"), term("x")));
  EXPECT_FALSE(eq_A(orAlgebra, term("f(x,y)"), term("f(x,c)")));
  EXPECT_FALSE(gt_A(orAlgebra, term("c"), term("c")));
  EXPECT_TRUE(geq_A(orAlgebra, term("c"), term("c")));
  // The empty carrier has no assignments, so the comparison holds without ever looking up g.
  EXPECT_TRUE(eq_A({0, {}}, term("g(x)"), term("x")));
}

TEST(Finite, MissingEntriesAreFatalOnlyWhenMet) {
  // g has a row for 0 only: the first assignment already fails the
  // comparison, so the missing row for 1 is never looked at.
  const FiniteAlgebra partial{2, {{"g", {{{0}, 0}}}, {"c", {{{}, 1}}}}};
  EXPECT_FALSE(geq_A(partial, term("g(x)"), term("c")));
  // Here the first assignment, x = 0, gives c = 1 >= g(0) = 0, so evaluation reaches the missing
  // row for 1.
  EXPECT_EXIT(geq_A(partial, term("c"), term("g(x)")), ::testing::ExitedWithCode(1), "^ovrin: interpret\n$");
  EXPECT_EXIT(interpret(partial, {}, term("x")), ::testing::ExitedWithCode(1), "^ovrin: interpret\n$");
  EXPECT_EXIT(interpret(partial, {}, term("d")), ::testing::ExitedWithCode(1), "^ovrin: interpret\n$");
}

}  // namespace
}  // namespace ovrin::Finite
