/*
 * Views a conditional system as plain rules: ctrs2trs drops the conditions, while signatureOf and
 * functions also collect symbols from the conditions, and showCTRS writes one indented rule per
 * line.
 */
#include "rewriting/CTRS.hpp"

#include "util/Distinct.hpp"

namespace ovrin::CTRS {

Term::Signature signatureOf(const CTRS& system) {
  // Starting from the rule sides and appending every condition after them puts the rules' symbols
  // first in the signature.
  TRS::TRS pairs = ctrs2trs(system);
  for (const CRule::CRule& crule : system)
    pairs.insert(pairs.end(), crule.conditions.begin(), crule.conditions.end());
  return TRS::signatureOf(pairs);
}

TRS::TRS ctrs2trs(const CTRS& system) {
  TRS::TRS rules;
  rules.reserve(system.size());
  for (const CRule::CRule& crule : system) rules.push_back(crule.rule);
  return rules;
}

std::string showCTRS(const CTRS& system) {
  std::string out;
  for (const CRule::CRule& crule : system) {
    out += "  ";
    out += CRule::showCRule(crule);
    out += '\n';
  }
  return out;
}

Term::Names functions(const CTRS& system) {
  DistinctList<Term::Name> out;
  for (const CRule::CRule& crule : system) out.addAll(CRule::functions(crule));
  return std::move(out).items();
}

}  // namespace ovrin::CTRS
