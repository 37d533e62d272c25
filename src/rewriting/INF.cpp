/*
 * Builds, prints and combines reachability problems: the three constructors only tag rules and
 * queries with a kind, show prints the queries before the rules, and tupling folds several queries
 * into one.
 */
#include "rewriting/INF.hpp"

#include "util/Distinct.hpp"

namespace ovrin::INF {

INFProblem SemiEquational(CTRS::CTRS rules, Queries queries) {
  return {Kind::SemiEquational, std::move(rules), std::move(queries)};
}

INFProblem Join(CTRS::CTRS rules, Queries queries) { return {Kind::Join, std::move(rules), std::move(queries)}; }

INFProblem Oriented(CTRS::CTRS rules, Queries queries) {
  return {Kind::Oriented, std::move(rules), std::move(queries)};
}

const char* kindWord(Kind kind) {
  // Kind::Oriented and any value outside the named cases both reach the final return and print as
  // oriented.
  switch (kind) {
    case Kind::SemiEquational:
      return "semi-equational";
    case Kind::Join:
      return "join";
    case Kind::Oriented:
      break;
  }
  return "oriented";
}

std::string showINF(const CTRS::CTRS& rules, const Queries& queries, const std::string& kind) {
  std::string out = "reachability problem:\nqueries: ";
  bool first = true;
  for (const Query& q : queries) {
    // The joiner goes before every query but the first.
    if (!first) out += " /\\ ";
    first = false;
    out += CRule::showCondition(q);
  }
  out += "\nCTRS (" + kind + "):\n";
  out += CTRS::showCTRS(rules);
  return out;
}

std::string show(const INFProblem& problem) {
  return showINF(problem.rules, problem.queries, kindWord(problem.kind));
}

Query tupling(const Queries& queries) {
  // One query is kept as is; otherwise f(x) ->> a and g(y) ->> b become __tp(f(x),g(y)) ->>
  // __tp(a,b), and no queries give the constant __tp on both sides.
  if (queries.size() == 1) return queries.front();
  Term::Terms sources, targets;
  for (const Query& q : queries) {
    sources.push_back(q.first);
    targets.push_back(q.second);
  }
  return {Term::F(tupleSymbol, std::move(sources)), Term::F(tupleSymbol, std::move(targets))};
}

Term::Signature signatureOf_(const CTRS::CTRS& rules, const Queries& queries) {
  return unite(CTRS::signatureOf(rules), TRS::signatureOf(queries));
}

Term::Signature signatureOf(const INFProblem& problem) { return signatureOf_(problem.rules, problem.queries); }

}  // namespace ovrin::INF
