#include "algebra/EncodingFinite.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/SMTPrinting.hpp"
#include "support/TermSyntax.hpp"

namespace ovrin::EncodingFinite {
namespace {

using namespace SMT;
using ::testing::ElementsAre;
using ovrin::testing::pair;
using ovrin::testing::term;

Formula T(const std::string& suffix) { return FVar("fA_1_" + suffix); }
Formula v(const std::string& instance) { return FVar("v_1_" + instance); }

TEST(EncodingFinite, BitVectorsAreLexicographic) {
  using Vs = std::vector<Finite::Values>;
  EXPECT_EQ(bitVectors(0), Vs{{}});
  EXPECT_EQ(bitVectors(-3), Vs{{}});
  EXPECT_EQ(bitVectors(1), (Vs{{0}, {1}}));
  Vs three = bitVectors(3);
  ASSERT_EQ(three.size(), 8u);
  EXPECT_EQ(three[0], (Finite::Values{0, 0, 0}));
  EXPECT_EQ(three[1], (Finite::Values{0, 0, 1}));
  EXPECT_EQ(three[4], (Finite::Values{1, 0, 0}));
  EXPECT_EQ(three[7], (Finite::Values{1, 1, 1}));
}

TEST(EncodingFinite, TableVariableNames) {
  EXPECT_EQ(var_f_A(1, "f", {0, 1}), FVar("fA_1_f_0_1"));
  EXPECT_EQ(var_f_A(1, "c", {}), FVar("fA_1_c_"));
  EXPECT_EQ(var_f_A(12, "f", {1, 0, 1}), FVar("fA_12_f_1_0_1"));
  EXPECT_EQ(var_f_A(-2, "f", {0}), FVar("fA_-2_f_0"));
  // Names are not escaped, so these two symbols share a variable.
  EXPECT_EQ(var_f_A(1, "f_0", {1}), var_f_A(1, "f", {0, 1}));
}

TEST(EncodingFinite, ValueFormulaOfATable) {
  Formula A = FVar("A"), B = FVar("B");
  EXPECT_EQ(f_A(1, "c", {}), T("c_"));
  EXPECT_EQ(f_A(1, "g", {A}), And({Or({A, T("g_0")}), Or({Not(A), T("g_1")})}));
  EXPECT_EQ(f_A(1, "f", {A, B}), And({Or({Not(And({Not(A), Not(B)})), T("f_0_0")}),
                                      Or({Not(And({Not(A), B})), T("f_0_1")}),
                                      Or({Not(And({A, Not(B)})), T("f_1_0")}),
                                      Or({Not(And({A, B})), T("f_1_1")})}));
  EXPECT_EQ(f_A(1, "g", {top()}), T("g_1"));
}

TEST(EncodingFinite, SymbolConstraintsPerPosition) {
  EXPECT_EQ(weakly_monotone(1, {"f", 2}, 0),
            And({Or({T("f_1_0"), Not(T("f_0_0"))}), Or({T("f_1_1"), Not(T("f_0_1"))})}));
  EXPECT_EQ(weakly_monotone(1, {"f", 2}, 1),
            And({Or({T("f_0_1"), Not(T("f_0_0"))}), Or({T("f_1_1"), Not(T("f_1_0"))})}));
  EXPECT_EQ(weakly_simple(1, {"f", 2}, 0), And({T("f_1_0"), T("f_1_1")}));
  EXPECT_EQ(weakly_simple(1, {"f", 2}, 1), And({T("f_0_1"), T("f_1_1")}));
  EXPECT_EQ(weakly_monotone(1, {"g", 1}, 0), Or({T("g_1"), Not(T("g_0"))}));
  EXPECT_EQ(weakly_simple(1, {"g", 1}, 0), T("g_1"));
  EXPECT_EQ(strictly_monotone(1, {"g", 1}, 0), And({T("g_1"), Not(T("g_0"))}));
  EXPECT_EQ(invariant(1, {"f", 2}, 1),
            And({Iff(T("f_0_0"), T("f_0_1")), Iff(T("f_1_0"), T("f_1_1"))}));
  Formula three = weakly_simple(1, {"h", 3}, 1);
  EXPECT_THAT(three.operands(), ElementsAre(T("h_0_1_0"), T("h_0_1_1"), T("h_1_1_0"), T("h_1_1_1")));
  EXPECT_EQ(strictly_simple(1, {"f", 2}, 0), bottom());
}

TEST(EncodingFinite, DecodingDefaultsMissingVariablesToOne) {
  Assignment m({{"fA_1_f_0_0", 0}, {"fA_1_c_", 0}, {"fA_1_f_0_1", -5}, {"fA_1_g_0", 1},
                {"fA_1_g_0", 0}, {"fA_2_e_", 0}});
  Finite::FiniteAlgebra a = decode_algebra(1, m, {{"f", 2}, {"c", 0}, {"g", 1}, {"e", 0}});
  EXPECT_EQ(a.size, 2);
  EXPECT_EQ(a.interpretations,
            (Finite::Interpretations{{"f", {{{0, 0}, 0}, {{0, 1}, 1}, {{1, 0}, 1}, {{1, 1}, 1}}},
                                     {"c", {{{}, 0}}},
                                     {"g", {{{0}, 1}, {{1}, 1}}},
                                     {"e", {{{}, 1}}}}));
  EXPECT_TRUE(decode_algebra(1, m, {}).interpretations.empty());
}

TEST(EncodingFinite, TruthValueOrder) {
  Formula a = FVar("a"), b = FVar("b");
  EXPECT_EQ(geq_B(a, b), Or({a, Not(b)}));
  EXPECT_EQ(gt_B(a, b), And({a, Not(b)}));
  EXPECT_EQ(eq_B(a, b), Iff(a, b));
  EXPECT_EQ(geq_B(a, Not(b)), Or({a, b}));
}

TEST(EncodingFinite, InstanceNames) {
  Finite::VariableAssignment sigma{{"x", 0}, {"y", 1}};
  EXPECT_EQ(var_alpha_t_(sigma, term("x")), "a0");
  EXPECT_EQ(var_alpha_t_(sigma, term("c")), "fc");
  EXPECT_EQ(var_alpha_t_(sigma, term("f(x,c)")), "ff_a0_fc");
  EXPECT_EQ(var_alpha_t_(sigma, term("g(f(x,c),y)")), "fg_ff_a0_fc_a1");
  EXPECT_EQ(var_alpha_t_({{"x", 0}, {"y", 0}}, term("f(x,y)")),
            var_alpha_t_({{"x", 0}, {"y", 0}}, term("f(y,x)")));
  EXPECT_EQ(var_alpha_t(2, sigma, term("f(x,c)")), FVar("v_2_ff_a0_fc"));
  EXPECT_EQ(value(1, sigma, term("x")), Not(v("a0")));
  EXPECT_EQ(value(1, sigma, term("y")), v("a1"));
  EXPECT_EQ(value(1, sigma, term("c")), Iff(v("fc"), T("c_")));
  EXPECT_EXIT(value(1, sigma, term("z")), ::testing::ExitedWithCode(1), "^ovrin: value\n$");
  EXPECT_EXIT(value(1, sigma, term("g(z)")), ::testing::ExitedWithCode(1), "^ovrin: var_alpha_t'\n$");
}

TEST(EncodingFinite, ComparisonOfAUnaryTermWithItsVariable) {
  Formula f0 = Iff(v("ff_a0"), And({Or({v("a0"), T("f_0")}), Or({Not(v("a0")), T("f_1")})}));
  Formula f1 = Iff(v("ff_a1"), And({Or({v("a1"), T("f_0")}), Or({Not(v("a1")), T("f_1")})}));
  Rule::Rule p = pair("f(x) -> x");
  EXPECT_EQ(gt_A(1, p), And({f0, Not(v("a0")), f1, v("a1"), And({v("ff_a0"), Not(v("a0"))}),
                             And({v("ff_a1"), Not(v("a1"))})}));
  EXPECT_EQ(geq_A(1, p), And({f0, Not(v("a0")), f1, v("a1"), Or({v("ff_a0"), Not(v("a0"))}),
                              Or({v("ff_a1"), Not(v("a1"))})}));
  EXPECT_EQ(eq_A(1, p), And({f0, Not(v("a0")), f1, v("a1"), Iff(v("ff_a0"), v("a0")),
                             Iff(v("ff_a1"), v("a1"))}));
}

TEST(EncodingFinite, ComparisonAsSolverText) {
  EXPECT_EQ(show(gt_A(1, pair("f(x) -> x"))),
            "(and (= _v__1__ff__a0 (and (or _v__1__a0 _fA__1__f__0) (or (not _v__1__a0) _fA__1__f__1))) "
            "(not _v__1__a0) "
            "(= _v__1__ff__a1 (and (or _v__1__a1 _fA__1__f__0) (or (not _v__1__a1) _fA__1__f__1))) "
            "_v__1__a1 (and _v__1__ff__a0 (not _v__1__a0)) (and _v__1__ff__a1 (not _v__1__a1)))");
}

TEST(EncodingFinite, ComparisonOrdersAssignmentsThenSubterms) {
  Formula big = geq_A(1, pair("g(x) -> f(g(x),y)"));
  ASSERT_EQ(big.kind(), FormulaKind::And);
  ASSERT_EQ(big.operands().size(), 20u);
  const Formulas& parts = big.operands();
  // Under {x -> 0, y -> 1}: g(x), x, f(g(x),y), y.
  EXPECT_EQ(parts[4].left(), v("fg_a0"));
  EXPECT_EQ(parts[5], Not(v("a0")));
  EXPECT_EQ(parts[6].left(), v("ff_fg_a0_a1"));
  EXPECT_EQ(parts[7], v("a1"));
  EXPECT_EQ(parts[16], Or({v("fg_a0"), Not(v("ff_fg_a0_a0"))}));
  EXPECT_EQ(parts[19], Or({v("fg_a1"), Not(v("ff_fg_a1_a1"))}));

  // A variable on the left comes first; ground pairs have one assignment.
  EXPECT_EQ(gt_A(1, pair("x -> f(x)")).operands()[0], Not(v("a0")));
  EXPECT_EQ(gt_A(1, pair("c -> c")),
            And({Iff(v("fc"), T("c_")), And({v("fc"), Not(v("fc"))})}));
  EXPECT_EQ(geq_A(2, pair("x -> x")), And({Not(FVar("v_2_a0")), FVar("v_2_a1"),
                                           Or({FVar("v_2_a0"), Not(FVar("v_2_a0"))}),
                                           Or({FVar("v_2_a1"), Not(FVar("v_2_a1"))})}));
}

TEST(EncodingFinite, UnescapedNamesLetInstancesMeet) {
  // The constant "g_a0" and g(x) under {x -> 0} bind the same value variable.
  Formula f = geq_A(1, pair("g(x) -> g_a0"));
  EXPECT_EQ(f.operands()[0].left(), v("fg_a0"));
  EXPECT_EQ(f.operands()[2], Iff(v("fg_a0"), T("g_a0_")));
}

}  // namespace
}  // namespace ovrin::EncodingFinite
