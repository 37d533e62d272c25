#include "algebra/PolynomialEncoding.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/SMTPrinting.hpp"
#include "support/TermSyntax.hpp"

namespace ovrin::PolynomialEncoding {
namespace {

using namespace SMT;
using ovrin::testing::pair;
using ovrin::testing::term;

Formula a(const std::string& position, const std::string& f) {
  return FVar("a_" + position + "_" + f + "_1");
}
Exp a0(const std::string& f) { return Var("a0_" + f + "_1"); }

TEST(PolynomialEncoding, VariableNamesCarryIndexAndSymbolUnescaped) {
  EXPECT_EQ(varF0(1, "f"), Var("a0_f_1"));
  EXPECT_EQ(varF0(-3, "f#"), Var("a0_f#_-3"));
  EXPECT_EQ(varFi(12, "g_1", 0), FVar("a_0_g_1_12"));
}

// s = f(x,c), t = x at index 1.
TEST(PolynomialEncoding, WorkedExampleOfABinaryTermAgainstAVariable) {
  Rule::Rule p = pair("f(x,c) -> x");
  Exp cs = Plus({a0("f"), Ite(a("0", "f"), Val(0), Val(0)), Ite(a("1", "f"), a0("c"), Val(0))});
  Exp xs = Plus({Ite(a("0", "f"), Val(1), Val(0)), Ite(a("1", "f"), Val(0), Val(0))});
  EXPECT_EQ(constantPart(1, p.first), cs);
  EXPECT_EQ(constantPart(1, p.second), Val(0));
  EXPECT_EQ(coefficient(1, "x", p.first), xs);
  EXPECT_EQ(coefficient(1, "x", p.second), Val(1));

  EXPECT_EQ(encodeGeqA(1, p), And({Geq(cs, Val(0)), Geq(xs, Val(1))}));
  EXPECT_EQ(encodeGtA(1, p), And({Gt(cs, Val(0)), Geq(xs, Val(1))}));
  EXPECT_EQ(encodeEqA(1, p), And({Eq(cs, Val(0)), Eq(xs, Val(1))}));
  EXPECT_EQ(encodeGtA_negint(1, p), And({Gt(cs, Val(0)), Geq(Val(1), xs)}));
  EXPECT_EQ(encodeGeqA_negint(1, p), And({Geq(cs, Val(0)), Geq(Val(1), xs)}));
}

TEST(PolynomialEncoding, WorkedExampleAsSolverText) {
  Rule::Rule p = pair("f(x,c) -> x");
  EXPECT_EQ(show(encodeGeqA(1, p)),
            "(and (>= (+ _a0__f__1 (ite _a__0__f__1 0 0) (ite _a__1__f__1 _a0__c__1 0)) 0) "
            "(>= (+ (ite _a__0__f__1 1 0) (ite _a__1__f__1 0 0)) 1))");
  EXPECT_EQ(show(encodeGtA_negint(1, p)),
            "(and (> (+ _a0__f__1 (ite _a__0__f__1 0 0) (ite _a__1__f__1 _a0__c__1 0)) 0) "
            "(>= 1 (+ (ite _a__0__f__1 1 0) (ite _a__1__f__1 0 0))))");
}

TEST(PolynomialEncoding, CoefficientsOfUnaryChainsMergeTheirConditions) {
  EXPECT_EQ(coefficient(1, "x", term("g(x)")), Ite(a("0", "g"), Val(1), Val(0)));
  EXPECT_EQ(coefficient(1, "x", term("h(g(x))")),
            Ite(And({a("0", "h"), a("0", "g")}), Val(1), Val(0)));
  EXPECT_EQ(coefficient(1, "x", term("h(h(g(x)))")),
            Ite(And({a("0", "h"), And({a("0", "h"), a("0", "g")})}), Val(1), Val(0)));
  // Arguments without x stay, each in its own shape.
  EXPECT_EQ(coefficient(1, "x", term("c")), Val(0));
  EXPECT_EQ(coefficient(1, "x", term("f(y,g(c),k(x,c))")),
            Plus({Ite(a("0", "f"), Val(0), Val(0)),
                  Ite(And({a("1", "f"), a("0", "g")}), Val(0), Val(0)),
                  Ite(a("2", "f"), Plus({Ite(a("0", "k"), Val(1), Val(0)), Ite(a("1", "k"), Val(0), Val(0))}),
                      Val(0))}));
  EXPECT_EQ(constantPart(1, term("c")), a0("c"));
}

TEST(PolynomialEncoding, ComparisonsFoldOnVariablesAndConstants) {
  struct Case {
    const char* pair;
    Formula (*encode)(std::int64_t, const Rule::Rule&);
    Formula expected;
  };
  const Case cases[] = {
      {"x -> x", encodeGeqA, top()},
      {"x -> x", encodeGeqA_negint, top()},
      {"x -> x", encodeEqA, top()},
      {"x -> x", encodeGtA, bottom()},
      {"x -> x", encodeGtA_negint, bottom()},
      {"x -> y", encodeGeqA, bottom()},
      {"x -> y", encodeEqA, bottom()},
      {"x -> c", encodeGeqA, Geq(Val(0), a0("c"))},
      {"x -> c", encodeGtA_negint, bottom()},
      {"c -> d", encodeGtA, Gt(a0("c"), a0("d"))},
      {"g(c) -> d", encodeEqA, Eq(Plus({a0("g"), Ite(a("0", "g"), a0("c"), Val(0))}), a0("d"))},
  };
  for (const Case& c : cases) EXPECT_EQ(c.encode(1, pair(c.pair)), c.expected) << c.pair;
}

TEST(PolynomialEncoding, CoefficientConjunctsFollowTheVariablesOfBothSides) {
  // vars = [y, x]: y from the left side first, then x.
  Rule::Rule p = pair("g(y) -> k(x,y)");
  Formula f = encodeGeqA(1, p);
  ASSERT_EQ(f.kind(), FormulaKind::And);
  ASSERT_EQ(f.operands().size(), 3u);
  EXPECT_EQ(f.operands()[1], Geq(Ite(a("0", "g"), Val(1), Val(0)),
                                 Plus({Ite(a("0", "k"), Val(0), Val(0)),
                                       Ite(a("1", "k"), Val(1), Val(0))})));
  EXPECT_EQ(f.operands()[2], Geq(Ite(a("0", "g"), Val(0), Val(0)),
                                 Plus({Ite(a("0", "k"), Val(1), Val(0)),
                                       Ite(a("1", "k"), Val(0), Val(0))})));
}

TEST(PolynomialEncoding, WellDefinedBoundsEveryConstant) {
  EXPECT_EQ(well_defined(1, {}), top());
  EXPECT_EQ(well_defined_negint(1, {}), top());
  EXPECT_EQ(well_defined(1, {{"c", 0}}), Geq(a0("c"), Val(0)));
  EXPECT_EQ(well_defined(1, {{"f", 1}, {"f", 2}}),
            And({Geq(a0("f"), Val(0)), Geq(a0("f"), Val(0))}));
  EXPECT_EQ(well_defined_negint(1, {{"f", 1}, {"c", 0}}),
            And({Geq(Val(0), a0("f")), Geq(Val(0), a0("c"))}));
}

TEST(PolynomialEncoding, WeakSimplicityAndMonotonicity) {
  EXPECT_EQ(weakly_simple(1, {"f", 2}, 1), a("1", "f"));
  EXPECT_EQ(weakly_simple(1, {"f", 0}, 5), a("5", "f"));
  EXPECT_EQ(weakly_monotone(1, {"f", 2}, 7), top());

  struct Case {
    std::int64_t arity;
    std::int64_t position;
    Formula expected;
  };
  Formula eq0 = Eq(a0("f"), Val(0));
  const Case cases[] = {
      {0, 0, eq0},
      {1, 0, eq0},
      {2, 0, And({eq0, Not(a("1", "f"))})},
      {3, 1, And({eq0, And({Not(a("0", "f")), Not(a("2", "f"))})})},
      {2, 5, And({eq0, And({Not(a("0", "f")), Not(a("1", "f"))})})},
  };
  for (const Case& c : cases)
    EXPECT_EQ(weakly_simple_negint(1, {"f", c.arity}, c.position), c.expected)
        << c.arity << " " << c.position;
}

TEST(PolynomialEncoding, DecodingReadsTheModelWithItsDefaults) {
  Assignment m({{"a0_f_1", 3}, {"a_0_f_1", 1}, {"a_1_f_1", 0}, {"a0_c_1", -2}, {"a0_f_2", 9}});
  Polynomial::LinearInterpretation got = decode(1, m, {{"f", 2}, {"c", 0}, {"g", 1}, {"f", 1}});
  ASSERT_EQ(got.size(), 4u);
  auto entry = [](const Polynomial::Interpretation& e) {
    return std::make_tuple(e.symbol, e.constant, e.coefficients);
  };
  using Coefficients = std::vector<std::int64_t>;
  EXPECT_EQ(entry(got[0]), std::make_tuple("f", 3, Coefficients{1, 0}));
  EXPECT_EQ(entry(got[1]), std::make_tuple("c", -2, Coefficients{}));
  // Nothing in the model: constant 0, every coefficient 1.
  EXPECT_EQ(entry(got[2]), std::make_tuple("g", 0, Coefficients{1}));
  // The same name with another arity shares the variables.
  EXPECT_EQ(entry(got[3]), std::make_tuple("f", 3, Coefficients{1}));
  EXPECT_EQ(decodeInterpretation(1, "f", -1, m).coefficients, Coefficients{});
}

// A term nested 100,000 levels deep is encoded without running out of stack.
TEST(PolynomialEncoding, DeepTermsAreEncoded) {
  Term::Term t = Term::V("x");
  for (int i = 0; i < 100000; ++i) t = Term::F("g", {t});
  SMT::Formula f = encodeGtA(1, {t, Term::V("x")});
  ASSERT_EQ(f.kind(), SMT::FormulaKind::And);
  EXPECT_EQ(f.operands()[1].rightExp(), SMT::Val(1));
  EXPECT_GT(SMT::sizeFormula(f), 300000);
}

}  // namespace
}  // namespace ovrin::PolynomialEncoding
