/*
 * Prints and inspects a conditional rule as its plain rule plus its ordered conditions, reusing
 * the Rule operations on each part.
 */
#include "rewriting/CRule.hpp"

#include "util/Distinct.hpp"

namespace ovrin::CRule {

std::string showCondition(const Condition& c) {
  std::string out;
  Term::appendTo(out, c.first);
  out += " ->> ";
  Term::appendTo(out, c.second);
  return out;
}

Rule::Rule crule2rule(const CRule& crule) { return crule.rule; }

Term::Names functions(const CRule& crule) {
  DistinctList<Term::Name> out(Rule::functions(crule.rule));
  for (const Condition& c : crule.conditions) out.addAll(Rule::functions(c));
  return std::move(out).items();
}

std::string showCRule(const CRule& crule) {
  std::string out = Rule::showRule(crule.rule);
  const char* separator = " <== ";
  for (const Condition& c : crule.conditions) {
    out += separator;
    out += showCondition(c);
    separator = " /\\ ";
  }
  return out;
}

}  // namespace ovrin::CRule
