#pragma once

#include <string>
#include <vector>

#include "rewriting/Rule.hpp"

namespace ovrin::CRule {

// s ->> t: s rewrites to t in zero or more steps.
using Condition = Rule::Rule;

struct CRule {
  std::vector<Condition> conditions;  // in the order given
  Rule::Rule rule;
};

// "s ->> t".
std::string showCondition(const Condition& c);
Rule::Rule crule2rule(const CRule& crule);
Term::Names functions(const CRule& crule);
// "l -> r", followed by " <== " and the conditions joined by " /\ " when
// there are any.
std::string showCRule(const CRule& crule);

}  // namespace ovrin::CRule
