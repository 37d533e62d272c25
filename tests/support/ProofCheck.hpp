#pragma once

#include <string>

namespace ovrin::testing {

// Checks the proof in an answer of the program on the problem file it
// answers, whichever model the solver chose: the printed co-rewrite pair is
// read back (a pair (⩾A, >A) of a polynomial or {0,1} algebra, or a model
// pair (=A ∩ ⩾A#, >A#) of a {0,1} algebra) and evaluated with the algebras'
// own interpreters. It is a proof when its algebra is well defined (and
// weakly monotone, for (⩾A, >A)), the query (tupled as the program tuples it)
// is strictly reversed, and every rule is weakly oriented or has a condition
// u ->> v with v strictly above u. Gives "" for a proof, otherwise the first
// thing that fails.
std::string proofFault(const std::string& problemFile, const std::string& answer);

}  // namespace ovrin::testing
