#pragma once

#include <string>
#include <vector>

#include "rewriting/CRule.hpp"
#include "rewriting/TRS.hpp"

namespace ovrin::CTRS {

// A conditional system. As read from a problem file, the last rule of the
// file comes first.
using CTRS = std::vector<CRule::CRule>;

// The symbols of all rule sides, then those of all conditions.
Term::Signature signatureOf(const CTRS& system);
TRS::TRS ctrs2trs(const CTRS& system);
std::string showCTRS(const CTRS& system);
Term::Names functions(const CTRS& system);

}  // namespace ovrin::CTRS
