#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "rewriting/Rule.hpp"
#include "rewriting/Term.hpp"
#include "smt/SMT.hpp"

namespace ovrin::Precedence {

// A precedence chosen by the solver: a strict total order on the symbol
// names (the strict variables "S_k_f_g", true when f > g) with its reflexive
// closure (the weak variables "W_k_f_g", true when f >= g). The instance
// index k keeps the variables of several precedences apart in one formula.

// Pairs of names (first, second) in the order of std::string, which compares
// bytes as unsigned values: for UTF-8 text that is code-point order, a proper
// prefix first.
using Relation = std::set<std::pair<std::string, std::string>>;

// A decoded precedence: (f, g) in weak means f >= g, in strict f > g.
struct PrecedencePair {
  Relation weak;
  Relation strict;
};

SMT::Formula varS(std::int64_t k, const std::string& f, const std::string& g);
SMT::Formula varW(std::int64_t k, const std::string& f, const std::string& g);

// Comparisons of the root symbols of two applications; arguments and arities
// play no part. A variable on either side is a fatal error.
SMT::Formula gt(std::int64_t k, const Rule::Rule& p);
SMT::Formula geq(std::int64_t k, const Rule::Rule& p);
// Not(t >= s) and Not(t > s).
SMT::Formula cogt(std::int64_t k, const Rule::Rule& p);
SMT::Formula cogeq(std::int64_t k, const Rule::Rule& p);

// The constraint whose models are exactly the strict total orders on the
// signature's names with their reflexive closures: transitivity over all
// triples, strict implies weak, totality, reflexivity. Every entry counts,
// so a name with two arities takes part twice.
SMT::Formula side_condition(std::int64_t k, const Term::Signature& sig);

// Reads the weak and strict variables of every ordered pair of the
// signature's names from a model (an absent variable counts as true).
PrecedencePair decode(std::int64_t k, const SMT::Assignment& m, const Term::Signature& sig);

// Two lines: the weak pairs as "f >= g" and the strict pairs as "f > g",
// each line joined by "; " and ended by a line break.
std::string showPrecedence(const PrecedencePair& q);

}  // namespace ovrin::Precedence
