/*
 * Checks the linear polynomial module through its printing, arithmetic and term interpretation
 * functions, comparing each result with a literal value. The expected strings fix the exact
 * spacing, the "_A" suffix and the order of lines. The expected pair lists fix how normalize, plus
 * and interpret order and merge entries.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "algebra/Polynomial.hpp"
#include "support/TermSyntax.hpp"

namespace ovrin::Polynomial {
namespace {

using ovrin::testing::term;

TEST(Polynomial, InterpretationLines) {
  struct Case {
    Interpretation entry;
    const char* line;
  };
  // The cases drop zero coefficients and omit a zero constant unless nothing else is left. A
  // negative constant prints as "+ -2", and a nullary symbol prints without an argument list.
  const Case cases[] = {
      {{"f", 0, {1, 1}}, "f_A(x1,x2) = x1 + x2"},
      {{"f", 3, {1, 0}}, "f_A(x1,x2) = x1 + 3"},
      {{"f", 3, {1, 2}}, "f_A(x1,x2) = x1 + 2 x2 + 3"},
      {{"g", 0, {0}}, "g_A(x1) = 0"},
      {{"g", -2, {1}}, "g_A(x1) = x1 + -2"},
      {{"c", 0, {}}, "c_A = 0"},
      {{"c", -1, {}}, "c_A = -1"},
      {{"f", 0, {0, 0}}, "f_A(x1,x2) = 0"},
      {{"f", 0, {0, -1}}, "f_A(x1,x2) = -1 x2"},
  };
  for (const Case& c : cases) EXPECT_EQ(showInterpretation(c.entry), c.line);
}

TEST(Polynomial, MonomialsCoefficientsAndWholeAlgebra) {
  EXPECT_EQ(showMonomial(0, "x1"), "0");
  EXPECT_EQ(showMonomial(1, "x1"), "x1");
  EXPECT_EQ(showMonomial(-1, "x2"), "-1 x2");
  EXPECT_EQ(showCoefficients(0, {0, 0}), "0");
  EXPECT_EQ(showCoefficients(5, {}), "5");
  EXPECT_EQ(showAlgebra({{"f", 0, {1, 1}}, {"c", 0, {}}}), "  f_A(x1,x2) = x1 + x2\n  c_A = 0\n\n");
  EXPECT_EQ(showAlgebra({}), "\n");
  // The same name with two arities gives two separate lines, kept in input order.
  EXPECT_EQ(showAlgebra({{"f", 1, {}}, {"f", 0, {1}}}), "  f_A = 1\n  f_A(x1) = x1\n\n");
}

TEST(Polynomial, Arithmetic) {
  using P = LinearPolynomial;
  // Both x coefficients merge into a single entry with coefficient 0, which stays in the result.
  // Entries keep the order in which each name first appears.
  EXPECT_EQ(normalize({{"x", 1}, {"y", 2}, {"x", -1}}), (P{{"x", 0}, {"y", 2}}));
  EXPECT_EQ(normalize({}), P{});
  // The terms are x with coefficient 1 and 2x with coefficient 2, which merge to x with 3. num(3)
  // becomes the constant, stored under the empty name.
  EXPECT_EQ(plus({var("x"), num(3), times(2, var("x"))}), (P{{"x", 3}, {"", 3}}));
  EXPECT_EQ(variables({{"x", 1}, {"", 2}, {"x", 3}}), (std::vector<std::string>{"x", "", "x"}));
  EXPECT_EQ(coefficient("z", {{"x", 1}}), 0);
  // With two constant entries, coefficient returns the first one, 4.
  EXPECT_EQ(coefficient("", {{"x", 1}, {"", 4}, {"", 5}}), 4);
}

TEST(Polynomial, InterpretTerms) {
  LinearInterpretation I{{"f", 1, {1, 1}}, {"g", 2, {3}}, {"c", 5, {}}, {"h", 0, {1}}};
  EXPECT_EQ(interpret(I, term("f(x,x)")), (LinearPolynomial{{"", 1}, {"x", 2}}));
  // Worked through: f(y,c) = 1 + y + 5 = 6 + y, and g of that is 2 + 3(6 + y) = 20 + 3y.
  EXPECT_EQ(interpret(I, term("g(f(y,c))")), (LinearPolynomial{{"", 20}, {"y", 3}}));
  EXPECT_EQ(interpret(I, term("x")), (LinearPolynomial{{"x", 1}}));
  // Surplus arguments are ignored, whatever they hold.
  EXPECT_EQ(interpret(I, term("h(x,d)")), (LinearPolynomial{{"", 0}, {"x", 1}}));
  // Here d sits in a position for which f has a coefficient, so it is interpreted and ends the
  // run. In h(x,d) above, the same d was never looked at.
  EXPECT_EXIT(interpret(I, term("f(d,x)")), ::testing::ExitedWithCode(1), "^ovrin: interpret\n$");
}

}  // namespace
}  // namespace ovrin::Polynomial
