#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "algebra/Algebra.hpp"
#include "prover/CorewriteQuintuple.hpp"
#include "prover/Status.hpp"
#include "rewriting/INF.hpp"
#include "rewriting/Rule.hpp"
#include "rewriting/Term.hpp"
#include "smt/SMT.hpp"

namespace ovrin::GWPO {

// The path order GWPO, parameterised by a head co-rewrite quintuple, a list
// of further quintuples and an argument status, all chosen by the solver.
// The order is never computed: each comparison of two terms is a Boolean
// variable named by the instance index and the printed terms, and the side
// condition asserts, for every pair a problem can make the prover compare,
// that each variable implies its definition.
//
// Every comparison exists in two copies selected by the direction flag b:
// true takes the quintuples' relations _geq and _gt (names beginning with
// "G"), false their co-relations _cogeq and _cogt (names beginning with "C").
// The status variables are shared by both copies.

using Quintuple = CorewriteQuintuple::Encoder;
using Quintuples = std::vector<CorewriteQuintuple::Encoder>;
using Relation = CorewriteQuintuple::Relation;

// The weak and strict component of a quintuple in the copy b.
const Relation& geq_crq(bool b, const Quintuple& x);
const Relation& gt_crq(bool b, const Quintuple& x);

// "G0_i_f_j": position j of f is in the status.
SMT::Formula varStatus(std::int64_t i, const std::string& f, std::int64_t j);
// "G1_i_s_t" / "C1_i_s_t": s is weakly greater than t.
SMT::Formula varGeq_(bool b, std::int64_t i, const Rule::Rule& p);
// "G2_i_s_t" / "C2_i_s_t": s is strictly greater than t.
SMT::Formula varGt_(bool b, std::int64_t i, const Rule::Rule& p);
// "G3_i_s_t_j_k" / "C3_...": the status arguments of s from position j on are
// lexicographically weakly greater than those of t from position k on.
SMT::Formula varLexGeq(bool b, std::int64_t i, const Rule::Rule& p, std::int64_t j, std::int64_t k);
// "G4_i_s_t_j_k" / "C4_...": the same, strictly.
SMT::Formula varLexGt(bool b, std::int64_t i, const Rule::Rule& p, std::int64_t j, std::int64_t k);

// Some status argument of s is weakly greater than t (false for a variable s).
SMT::Formula sub(bool b, std::int64_t i, const Rule::Rule& p);
// s is strictly greater than every status argument of t (false when either
// side is a variable).
SMT::Formula args(bool b, std::int64_t i, const Rule::Rule& p);
// The further quintuples in order, each deciding strictly or passing on when
// weak; the last resort is the lexicographic variable at positions (0, 0).
// False when either side is a variable.
SMT::Formula lexGeq(bool b, std::int64_t i, const Quintuples& es, const Rule::Rule& p);
SMT::Formula lexGt(bool b, std::int64_t i, const Quintuples& es, const Rule::Rule& p);

// The definitions of the weak and the strict variable of p.
SMT::Formula geq_(bool b, std::int64_t i, const Quintuple& e, const Quintuples& es, const Rule::Rule& p);
SMT::Formula gt_(bool b, std::int64_t i, const Quintuple& e, const Quintuples& es, const Rule::Rule& p);
// The definitions of the lexicographic variables of p at positions (j, k),
// 0 <= j <= the arity of s and 0 <= k <= that of t. Either side being a
// variable ends the run.
SMT::Formula lexGeq_(bool b, std::int64_t i, const Rule::Rule& p, std::int64_t j, std::int64_t k);
SMT::Formula lexGt_(bool b, std::int64_t i, const Rule::Rule& p, std::int64_t j, std::int64_t k);

// The relations of the GWPO co-rewrite pair: the weak variable of the
// relation copy together with every quintuple's first relation, and the
// strict variable of the co-relation copy.
SMT::Formula geq(std::int64_t i, const Quintuple& e, const Quintuples& es, const Rule::Rule& p);
SMT::Formula cogt(std::int64_t i, const Rule::Rule& p);

// Every pair of subterms (x, y) with x from a target and y from its source:
// each query's, then each rule's (left over right) followed by its
// conditions'; without duplicates, in order of first occurrence.
std::vector<Rule::Rule> comparisonPairs(const INF::INFProblem& problem);

// The quintuples' side conditions, the link between the status and the head
// quintuple's weak simplicity, and the definitions of every variable of every
// comparison pair. Only oriented problems are accepted.
SMT::Formula side_condition(std::int64_t i, const Quintuple& e, const Quintuples& es,
                            const INF::INFProblem& problem, const Term::Signature& sig);

// The decoded parameters.
struct Param {
  CorewriteQuintuple::CorewriteQuintuple head;
  std::vector<CorewriteQuintuple::CorewriteQuintuple> further;
  Status::Status status;
};

// The status flags of one symbol; an absent variable counts as true.
std::vector<bool> decodeAF(std::int64_t i, const Algebra::Symbol& f, const SMT::Assignment& model);
Status::Status decodeArgumentFiltering(std::int64_t i, const Term::Signature& sig, const SMT::Assignment& model);
Param decode(std::int64_t i, const Quintuple& e, const Quintuples& es, const SMT::Assignment& model,
             const Term::Signature& sig);

// "GWPO:\n", the head quintuple, the further quintuples numbered "2-1",
// "2-2", ..., and the status.
std::string showParam(const Param& param);

}  // namespace ovrin::GWPO
