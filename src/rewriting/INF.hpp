#pragma once

#include <string>
#include <vector>

#include "rewriting/CTRS.hpp"

namespace ovrin::INF {

// s ->> t, asked of the system; the queries of a problem are to hold together.
using Query = Rule::Rule;
using Queries = std::vector<Query>;

// The condition type of the system, in tag order.
enum class Kind { SemiEquational, Join, Oriented };

struct INFProblem {
  Kind kind;
  CTRS::CTRS rules;
  Queries queries;
};

INFProblem SemiEquational(CTRS::CTRS rules, Queries queries);
INFProblem Join(CTRS::CTRS rules, Queries queries);
INFProblem Oriented(CTRS::CTRS rules, Queries queries);

// The word a problem of this kind is printed with.
const char* kindWord(Kind kind);

// The fresh symbol that joins several queries into one.
inline const std::string tupleSymbol = "__tp";

std::string showINF(const CTRS::CTRS& rules, const Queries& queries, const std::string& kind);
// showINF of the problem under its own kind word.
std::string show(const INFProblem& problem);
Query tupling(const Queries& queries);
// The rules' symbols, then the queries' new ones.
Term::Signature signatureOf_(const CTRS::CTRS& rules, const Queries& queries);
Term::Signature signatureOf(const INFProblem& problem);

}  // namespace ovrin::INF
