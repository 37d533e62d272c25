#pragma once

#include <string>
#include <string_view>
#include <optional>
#include <unordered_map>
#include <utility>
#include <variant>

#include "rewriting/CTRS.hpp"
#include "rewriting/INF.hpp"
#include "rewriting/Parse.hpp"

namespace ovrin::ARIParser {

// The reader of problem files in the ARI format:
//   (format CTRS oriented :problem infeasibility)
//   (fun f 1) (fun a 0)
//   (rule (f x) x (= x a))
//   (infeasible? (= (f y) a))
// Reading stops after the first infeasible? form and the blanks behind it.

// The condition type named in the header, in tag order.
enum class CType { SemiEquational, Join, Oriented };

// The source name in every position, and so in every report.
inline constexpr std::string_view kSourceName = "(readARI)";

// Reads the problem file at path: the problem, or the parse error whose
// render_parse_error text the caller reports. A file that cannot be opened,
// or whose bytes are not UTF-8, ends the run with a fatal error naming it.
std::variant<INF::INFProblem, Parse::ParseError> readARI(const std::string& path);

// The message for a failed open, e.g.
// "p.ari: openFile: does not exist (No such file or directory)".
std::string openFileError(const std::string& path, int errorNumber);

// The readers of the grammar, for reading from any Input.

// The names declared by the fun forms read so far: a bare name among them is
// a constant, any other bare name a variable. It also hands out the terms of
// bare names, one shared term per name and kind, since large problems repeat
// their variables and constants many times.
class Declared {
 public:
  void declare(std::string name) { names_[std::move(name)].declared = true; }
  bool contains(const std::string& name) const;
  // The constant or the variable named so.
  Term::Term leaf(std::string name);

 private:
  struct Name {
    bool declared = false;
    std::optional<Term::Term> variable, constant;
  };
  std::unordered_map<std::string, Name> names_;
};

// One form after the header.
struct AFun {
  std::string name;  // the arity is read and dropped
};
struct ARule {
  CRule::CRule rule;
};
struct AQuery {
  INF::Queries conditions;  // in file order, never empty
};
using I = std::variant<AFun, ARule, AQuery>;

// Blanks: white space and ";" comments ended by a line feed.
Parse::Reply<Parse::Unit> spaces_or_comments(Parse::Input& in);
// Tokens read the blanks after them.
Parse::Reply<std::string> identifier(Parse::Input& in);
Parse::Reply<std::string> number(Parse::Input& in);
Parse::Reply<Term::Term> term(Parse::Input& in, Declared& declared);
Parse::Reply<CRule::Condition> condition_form(Parse::Input& in, Declared& declared);
Parse::Reply<I> fun_form(Parse::Input& in);
Parse::Reply<I> rule_form(Parse::Input& in, Declared& declared);
Parse::Reply<I> query_form(Parse::Input& in, Declared& declared);
// The forms after the header up to the query: the rules, the last of the file
// first, and the query's conditions in file order.
Parse::Reply<std::pair<CTRS::CTRS, INF::Queries>> declarations(Parse::Input& in);
Parse::Reply<CType> condition_type(Parse::Input& in);
Parse::Reply<CType> format_form(Parse::Input& in);
// The whole file: leading blanks, header, forms.
Parse::Reply<INF::INFProblem> ari_file(Parse::Input& in);

}  // namespace ovrin::ARIParser
