#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "algebra/Precedence.hpp"
#include "support/FormulaNotation.hpp"
#include "support/TermSyntax.hpp"

namespace ovrin {
namespace {

using ovrin::testing::notation;
using ovrin::testing::pair;

// Writes the variables of instance 1 as in "Sfg" for S_1_f_g, for symbol
// names of one character.
std::string shortName(const std::string& name) {
  if (name.size() == 7 && name.compare(1, 3, "_1_") == 0 && name[5] == '_')
    return std::string{name[0], name[4], name[6]};
  return "FVar(" + name + ")";
}

std::vector<std::string> conjuncts(const SMT::Formula& f) {
  std::vector<std::string> out;
  EXPECT_EQ(f.kind(), SMT::FormulaKind::And);
  for (const SMT::Formula& c : f.operands()) out.push_back(notation(c, shortName));
  return out;
}

// The transitivity conjunct of the names x, y, z in its fixed shape.
std::string transitivity(char x, char y, char z) {
  auto v = [](char family, char a, char b) { return std::string{family, a, b}; };
  auto implication = [&](std::string a, std::string b, std::string c) {
    return "Or[Not(And[" + a + ", " + b + "]), " + c + "]";
  };
  return "And[" + implication(v('W', x, y), v('W', y, z), v('W', x, z)) + ", " +
         implication(v('S', x, y), v('S', y, z), v('S', x, z)) + ", " +
         implication(v('W', x, y), v('S', y, z), v('S', x, z)) + ", " +
         implication(v('S', x, y), v('W', y, z), v('S', x, z)) + "]";
}

TEST(Precedence, SideConditionOfTwoSymbols) {
  std::vector<std::string> expected;
  for (char x : {'f', 'g'})
    for (char y : {'f', 'g'})
      for (char z : {'f', 'g'}) expected.push_back(transitivity(x, y, z));
  expected.insert(expected.end(),
                  {"Or[Not(Sff), Wff]", "Or[Not(Sfg), Wfg]", "Or[Not(Sgf), Wgf]", "Or[Not(Sgg), Wgg]",
                   "Or[Sfg, Sgf]", "Or[Sgf, Sfg]", "And[Wff, Not(Sff)]", "And[Wgg, Not(Sgg)]"});
  std::vector<std::string> actual = conjuncts(Precedence::side_condition(1, {{"f", 2}, {"g", 0}}));
  EXPECT_EQ(actual, expected);
  ASSERT_EQ(actual.size(), 16u);
  EXPECT_EQ(actual[2],
            "And[Or[Not(And[Wfg, Wgf]), Wff], Or[Not(And[Sfg, Sgf]), Sff], "
            "Or[Not(And[Wfg, Sgf]), Sff], Or[Not(And[Sfg, Wgf]), Sff]]");
}

TEST(Precedence, SideConditionEdgeCases) {
  EXPECT_TRUE(Precedence::side_condition(1, {}).isTop());

  std::vector<std::string> single = conjuncts(Precedence::side_condition(1, {{"f", 1}}));
  EXPECT_EQ(single,
            (std::vector<std::string>{transitivity('f', 'f', 'f'), "Or[Not(Sff), Wff]", "And[Wff, Not(Sff)]"}));
  EXPECT_THAT(single[0], ::testing::StartsWith("And[Or[Not(And[Wff, Wff]), Wff], "));

  // A name with two arities takes part twice; equal names get no totality
  // conjunct.
  std::vector<std::string> twice(8, transitivity('f', 'f', 'f'));
  twice.insert(twice.end(), 4, "Or[Not(Sff), Wff]");
  twice.insert(twice.end(), 2, "And[Wff, Not(Sff)]");
  EXPECT_EQ(conjuncts(Precedence::side_condition(1, {{"f", 1}, {"f", 2}})), twice);

  // n^3 + n^2 + n conjuncts plus one per ordered pair of different names.
  EXPECT_EQ(Precedence::side_condition(3, {{"a", 0}, {"b", 1}, {"c", 2}}).operands().size(), 27u + 9u + 3u + 6u);
}

TEST(Precedence, VariableNames) {
  EXPECT_EQ(Precedence::varS(1, "f", "g").name(), "S_1_f_g");
  EXPECT_EQ(Precedence::varW(1, "f", "g").name(), "W_1_f_g");
  EXPECT_EQ(Precedence::varS(12, "f", "g").name(), "S_12_f_g");
  EXPECT_EQ(Precedence::varW(-3, "f", "g").name(), "W_-3_f_g");
  // Nothing is escaped, so different pairs can meet in one variable.
  EXPECT_EQ(Precedence::varS(1, "a_b", "c"), Precedence::varS(1, "a", "b_c"));
  EXPECT_EQ(Precedence::varS(1, "a_b", "c").name(), "S_1_a_b_c");
}

TEST(Precedence, ComparisonAtomsLookAtRootsOnly) {
  EXPECT_EQ(notation(Precedence::gt(1, pair("f(x) -> f(y)"))), "FVar(S_1_f_f)");
  EXPECT_EQ(notation(Precedence::geq(1, pair("f(x) -> f(y)"))), "FVar(W_1_f_f)");
  EXPECT_EQ(notation(Precedence::gt(2, pair("f(a,b) -> g"))), "FVar(S_2_f_g)");
  EXPECT_EQ(notation(Precedence::cogt(1, pair("f(a) -> g(b)"))), "Not(FVar(W_1_g_f))");
  EXPECT_EQ(notation(Precedence::cogeq(1, pair("f(a) -> g(b)"))), "Not(FVar(S_1_g_f))");
}

TEST(PrecedenceDeathTest, ComparisonAtomsRejectVariables) {
  auto dies = ::testing::ExitedWithCode(1);
  EXPECT_EXIT(Precedence::gt(1, pair("x -> f(y)")), dies, "^ovrin: gt: should not be called to x and f\\(y\\)\n$");
  EXPECT_EXIT(Precedence::geq(1, pair("f(a) -> y")), dies,
              "^ovrin: geq: should not be called to f\\(a\\) and y\n$");
  EXPECT_EXIT(Precedence::cogt(1, pair("x -> y")), dies, "^ovrin: cogt: should not be called to x and y\n$");
  EXPECT_EXIT(Precedence::cogeq(1, pair("g -> z")), dies, "^ovrin: cogeq: should not be called to g and z\n$");
}

TEST(Precedence, DecodeAndPrint) {
  // c > a > b, read back from the strict and weak variables of instance 1.
  const std::string order = "cab";
  SMT::Assignment::Pairs values;
  for (std::size_t i = 0; i < order.size(); ++i)
    for (std::size_t j = 0; j < order.size(); ++j) {
      std::string f(1, order[i]), g(1, order[j]);
      values.emplace_back("S_1_" + f + "_" + g, i < j);
      values.emplace_back("W_1_" + f + "_" + g, i <= j);
    }
  Precedence::PrecedencePair q = Precedence::decode(1, SMT::Assignment(values), {{"a", 0}, {"b", 1}, {"c", 2}});
  EXPECT_EQ(q.strict, (Precedence::Relation{{"a", "b"}, {"c", "a"}, {"c", "b"}}));
  EXPECT_EQ(Precedence::showPrecedence(q),
            "a >= a; a >= b; b >= b; c >= a; c >= b; c >= c\na > b; c > a; c > b\n");

  // Another index reads other variables, which are absent and so true.
  Precedence::PrecedencePair all = Precedence::decode(2, SMT::Assignment(values), {{"a", 0}, {"b", 0}});
  EXPECT_EQ(Precedence::showPrecedence(all), "a >= a; a >= b; b >= a; b >= b\na > a; a > b; b > a; b > b\n");

  Precedence::PrecedencePair none = Precedence::decode(1, SMT::Assignment(), {});
  EXPECT_TRUE(none.weak.empty() && none.strict.empty());
  EXPECT_EQ(Precedence::showPrecedence(none), "\n\n");

  // Repeated names give each pair once.
  Precedence::PrecedencePair repeated =
      Precedence::decode(1, SMT::Assignment({{"W_1_f_f", 1}, {"S_1_f_f", 0}}), {{"f", 1}, {"f", 2}});
  EXPECT_EQ(Precedence::showPrecedence(repeated), "f >= f\n\n");
}

TEST(Precedence, PairsPrintInCodePointOrder) {
  Precedence::PrecedencePair q{{},
                               {{"a", "x"},
                                {"B", "x"},
                                {"f1", "x"},
                                {"g", "x"},
                                {"f", "x"},
                                {"é", "x"},
                                {"z", "x"},
                                {"ab", "a"},
                                {"a", "z"}}};
  EXPECT_EQ(Precedence::showPrecedence(q), "\nB > x; a > x; a > z; ab > a; f > x; f1 > x; g > x; z > x; é > x\n");
}

// The side condition of three symbols holds under exactly six of all
// assignments of its variables, one for each strict total order with its
// reflexive closure. Its variables are Boolean only (the strict and weak
// variable of each of the 9 ordered pairs), so trying all 2^18 assignments
// is exhaustive; decoding reads every one of them, so two models never decode
// alike and a spare model would show as a repeat.
TEST(Precedence, ModelsOfTheSideConditionAreTheStrictTotalOrders) {
  const Term::Signature sig{{"a", 0}, {"b", 1}, {"c", 2}};
  const SMT::Formula side = Precedence::side_condition(1, sig);
  const auto [ints, bools] = SMT::variables(side);
  ASSERT_TRUE(ints.empty());
  ASSERT_EQ(bools.size(), 18u);

  std::multiset<std::string> decoded;
  SMT::Assignment::Pairs values;
  for (const std::string& v : bools) values.emplace_back(v, 0);
  for (std::uint32_t bits = 0; bits < 1u << bools.size(); ++bits) {
    for (std::size_t i = 0; i < bools.size(); ++i) values[i].second = bits >> i & 1;
    const SMT::Assignment m(values);
    if (SMT::evalFormula(m, side)) decoded.insert(Precedence::showPrecedence(Precedence::decode(1, m, sig)));
  }

  std::multiset<std::string> orders;
  std::string order = "abc";  // greatest first
  do {
    Precedence::PrecedencePair q;
    for (std::size_t i = 0; i < order.size(); ++i)
      for (std::size_t j = i; j < order.size(); ++j) {
        std::pair<std::string, std::string> p{std::string(1, order[i]), std::string(1, order[j])};
        q.weak.insert(p);
        if (i < j) q.strict.insert(p);
      }
    orders.insert(Precedence::showPrecedence(q));
  } while (std::next_permutation(order.begin(), order.end()));
  ASSERT_EQ(orders.size(), 6u);
  EXPECT_EQ(decoded, orders);
}

}  // namespace
}  // namespace ovrin
