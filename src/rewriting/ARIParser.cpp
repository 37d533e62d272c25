#include "rewriting/ARIParser.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "util/Fatal.hpp"
#include "util/Overloaded.hpp"
#include "util/Stack.hpp"

namespace ovrin::ARIParser {

using Parse::Input;
using Parse::kEndOfInput;
using Parse::Reply;
using Parse::Sequence;
using Parse::Unit;

namespace {

// The names declared by the fun forms read so far: a bare name among them is
// a constant, any other bare name a variable. It also hands out the terms of
// bare names, one shared term per name and kind, since large problems repeat
// their variables and constants many times.
class Declared {
 public:
  void declare(std::string name) { names_[std::move(name)].declared = true; }
  // The constant or the variable named so.
  Term::Term leaf(std::string name);

 private:
  struct Name {
    bool declared = false;
    std::optional<Term::Term> variable, constant;
  };
  std::unordered_map<std::string, Name> names_;
};

Term::Term Declared::leaf(std::string name) {
  auto found = names_.find(name);
  if (found == names_.end()) found = names_.emplace(name, Name{}).first;
  Name& n = found->second;
  if (n.declared) {
    if (!n.constant) n.constant = Term::F(std::move(name));
    return *n.constant;
  }
  if (!n.variable) n.variable = Term::V(std::move(name));
  return *n.variable;
}

// The condition type named in the header, in tag order.
enum class CType { SemiEquational, Join, Oriented };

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

// The character classes are function objects, not functions, so that the
// character loops of the readers inline them.

constexpr auto isCommentCharacter = [](char32_t c) { return c != U'\n'; };

// Only these end a name: the other white space (carriage return, U+00A0, ...)
// belongs to a name it touches.
constexpr auto isNameCharacter = [](char32_t c) {
  switch (c) {
    case U' ':
    case U'\t':
    case U'\n':
    case U'(':
    case U')':
    case U';':
    case U':':
      return false;
    default:
      return true;
  }
};

const Parse::Literal kSemicolon(";");
const Parse::Literal kLineFeed("\n");

Reply<Unit> comment(Input& in) {
  Sequence seq(in);
  if (!seq(kSemicolon) || !seq(Parse::skipManySatisfy(isCommentCharacter)) || !seq(kLineFeed))
    return seq.failure<Unit>();
  return seq.success(Unit{});
}

const Parse::Label kSpace = Parse::intern("space");

Reply<Unit> spaces_or_comments(Input& in);
Reply<Term::Term> term(Input& in, Declared& declared);
Reply<CRule::Condition> condition_form(Input& in, Declared& declared);

// A token: what the reader reads, then the blanks behind it.
template <typename R>
auto lexeme(R reader) {
  return [reader](Input& in) {
    Sequence seq(in);
    auto value = seq(reader);
    if (!value || !seq(spaces_or_comments)) return seq.failure<Parse::ValueOf<R>>();
    return seq.success(std::move(*value));
  };
}

auto keyword(std::string_view text) { return lexeme(Parse::Literal(text)); }

const Parse::Literal kOpen("(");
const auto tOpen = lexeme(kOpen);
const auto tClose = keyword(")");
const auto tEquals = keyword("=");
const auto tFun = keyword("fun");
const auto tRule = keyword("rule");
const auto tInfeasible = keyword("infeasible?");
const auto tFormat = keyword("format");
const auto tTRS = keyword("TRS");
const auto tCTRS = keyword("CTRS");
const auto tOriented = keyword("oriented");
const auto tJoin = keyword("join");
const auto tSemiEquational = keyword("semi-equational");
const auto tProblem = keyword(":problem");
const auto tInfeasibility = keyword("infeasibility");

const auto tIdentifier = lexeme(Parse::many1Satisfy(isNameCharacter));
const auto tNumber = lexeme(Parse::many1Satisfy(Parse::isDigit, "digit"));

auto termOf(Declared& declared) {
  return [&declared](Input& in) { return term(in, declared); };
}

auto conditionOf(Declared& declared) {
  return [&declared](Input& in) { return condition_form(in, declared); };
}

// Closes the file however reading ends.
struct FileDescriptor {
  int fd;
  ~FileDescriptor() { ::close(fd); }
};

// Zero or more of: a white-space character (label "space"), or else a
// comment. Every token ends with this, so it is written out rather than
// composed; it gives what skipMany(choice(label("space", satisfy(white
// space)), comment)) gives.
Reply<Unit> spaces_or_comments(Input& in) {
  bool consumed = false;
  for (;;) {
    char32_t c = in.peek();
    if (c != kEndOfInput && Parse::isWhiteSpace(c)) {
      in.advance();
      consumed = true;
    } else if (c == U';') {
      Reply<Unit> r = comment(in);
      if (!r.ok) return r;
      consumed = true;
    } else {
      // Both alternatives failed here without consuming.
      Parse::ParseError info = Parse::unexpectedAt(in.position(), c);
      info.messages.addExpected(kSpace).addExpected(kSemicolon.label());
      return Parse::succeeded(consumed, Unit{}, std::move(info));
    }
  }
}

Reply<Term::Term> term(Input& in, Declared& declared) {
  checkStack();
  auto compound = [&declared](Input& in) {
    Sequence seq(in);
    std::optional<std::string> head;
    std::optional<Term::Terms> args;
    if (!seq(tOpen) || !seq(spaces_or_comments) || !(head = seq(tIdentifier)) ||
        !(args = seq(Parse::many1(termOf(declared)))) || !seq(tClose))
      return seq.failure<Term::Term>();
    return seq.success(Term::F(std::move(*head), std::move(*args)));
  };
  auto bare = [&declared](Input& in) {
    Sequence seq(in);
    std::optional<std::string> name;
    if (!seq(spaces_or_comments) || !(name = seq(tIdentifier))) return seq.failure<Term::Term>();
    return seq.success(declared.leaf(std::move(*name)));
  };
  // The term is compound or a bare name, in this order, and the first
  // character decides: a compound term consumes its "(" and is never taken
  // back. Where no "(" stands, the compound attempt's failure is known without
  // running it (the "(" token failing at once), which spares the cost on every
  // leaf.
  if (in.peek() == U'(') return compound(in);
  auto noOpen = [](Input& in) {
    Parse::ParseError e = Parse::unexpectedAt(in.position(), in.peek());
    e.messages.addExpected(kOpen.label());
    return Parse::failed<Term::Term>(false, std::move(e));
  };
  return Parse::choice(noOpen, bare)(in);
}

Reply<CRule::Condition> condition_form(Input& in, Declared& declared) {
  Sequence seq(in);
  std::optional<Term::Term> s, t;
  if (!seq(tOpen) || !seq(tEquals) || !(s = seq(termOf(declared))) || !(t = seq(termOf(declared))) || !seq(tClose))
    return seq.failure<CRule::Condition>();
  return seq.success(CRule::Condition{std::move(*s), std::move(*t)});
}

Reply<I> fun_form(Input& in) {
  Sequence seq(in);
  std::optional<std::string> name;
  if (!seq(tOpen) || !seq(tFun) || !(name = seq(tIdentifier)) || !seq(tNumber) || !seq(tClose))
    return seq.failure<I>();
  return seq.success(I{AFun{std::move(*name)}});
}

Reply<I> rule_form(Input& in, Declared& declared) {
  Sequence seq(in);
  std::optional<Term::Term> lhs, rhs;
  std::optional<std::vector<CRule::Condition>> conditions;
  if (!seq(tOpen) || !seq(tRule) || !(lhs = seq(termOf(declared))) || !(rhs = seq(termOf(declared))) ||
      !(conditions = seq(Parse::many(conditionOf(declared)))) || !seq(tClose))
    return seq.failure<I>();
  return seq.success(I{ARule{{std::move(*conditions), {std::move(*lhs), std::move(*rhs)}}}});
}

Reply<I> query_form(Input& in, Declared& declared) {
  Sequence seq(in);
  std::optional<INF::Queries> conditions;
  if (!seq(tOpen) || !seq(tInfeasible) || !(conditions = seq(Parse::many1(conditionOf(declared)))) || !seq(tClose))
    return seq.failure<I>();
  return seq.success(I{AQuery{std::move(*conditions)}});
}

Reply<std::pair<CTRS::CTRS, INF::Queries>> declarations(Input& in) {
  using Result = std::pair<CTRS::CTRS, INF::Queries>;
  Declared declared;
  CTRS::CTRS rules;  // in file order here; reversed once at the end
  Sequence seq(in);
  // The fun and rule forms are taken back after any failure so that the next
  // alternative can look at the same "("; the query form is not.
  auto step =
      Parse::choice(Parse::attempt(fun_form), Parse::attempt([&](Input& in) { return rule_form(in, declared); }),
                    [&](Input& in) { return query_form(in, declared); });
  for (;;) {
    std::optional<I> item = seq(step);
    if (!item) return seq.failure<Result>();
    std::optional<INF::Queries> queries =
        std::visit(Overloaded{
                       [&](AFun& fun) -> std::optional<INF::Queries> {
                         declared.declare(std::move(fun.name));
                         return std::nullopt;
                       },
                       [&](ARule& rule) -> std::optional<INF::Queries> {
                         rules.push_back(std::move(rule.rule));
                         return std::nullopt;
                       },
                       [](AQuery& query) -> std::optional<INF::Queries> { return std::move(query.conditions); },
                   },
                   *item);
    if (queries) {
      std::reverse(rules.begin(), rules.end());
      return seq.success(Result{std::move(rules), std::move(*queries)});
    }
  }
}

Reply<CType> condition_type(Input& in) {
  auto as = [](CType c) { return [c](Unit) { return c; }; };
  return Parse::choice(Parse::map(tOriented, as(CType::Oriented)), Parse::map(tJoin, as(CType::Join)),
                       Parse::map(tSemiEquational, as(CType::SemiEquational)))(in);
}

Reply<CType> format_form(Input& in) {
  auto trs = Parse::map(tTRS, [](Unit) { return CType::Oriented; });
  auto ctrs = [](Input& in) {
    Sequence seq(in);
    std::optional<CType> type;
    if (!seq(tCTRS) || !(type = seq(condition_type))) return seq.failure<CType>();
    return seq.success(*type);
  };
  Sequence seq(in);
  std::optional<CType> type;
  if (!seq(tOpen) || !seq(tFormat) || !(type = seq(Parse::choice(trs, ctrs))) || !seq(tProblem) ||
      !seq(tInfeasibility) || !seq(tClose))
    return seq.failure<CType>();
  return seq.success(*type);
}

}  // namespace

Reply<INF::INFProblem> ari_file(Input& in) {
  Sequence seq(in);
  std::optional<CType> type;
  std::optional<std::pair<CTRS::CTRS, INF::Queries>> body;
  if (!seq(spaces_or_comments) || !(type = seq(format_form)) || !(body = seq(declarations)))
    return seq.failure<INF::INFProblem>();
  auto& [rules, queries] = *body;
  switch (*type) {
    case CType::SemiEquational:
      return seq.success(INF::SemiEquational(std::move(rules), std::move(queries)));
    case CType::Join:
      return seq.success(INF::Join(std::move(rules), std::move(queries)));
    case CType::Oriented:
      break;
  }
  return seq.success(INF::Oriented(std::move(rules), std::move(queries)));
}

std::string openFileError(const std::string& path, int errorNumber) {
  const char* kind = "failed";
  switch (errorNumber) {
    case ENOENT:
    case ENXIO:
      kind = "does not exist";
      break;
    case EACCES:
    case EPERM:
      kind = "permission denied";
      break;
    case ENOTDIR:
    case EISDIR:
      kind = "inappropriate type";
      break;
    case ELOOP:
    case ENAMETOOLONG:
    case EINVAL:
      kind = "invalid argument";
      break;
    case EMFILE:
    case ENFILE:
    case ENOMEM:
      kind = "resource exhausted";
      break;
    case EBUSY:
    case ETXTBSY:
      kind = "resource busy";
      break;
    case EIO:
      kind = "hardware fault";
      break;
  }
  return path + ": openFile: " + kind + " (" + std::strerror(errorNumber) + ")";
}

std::variant<INF::INFProblem, Parse::ParseError> readARI(const std::string& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) fatal(openFileError(path, errno));
  FileDescriptor file{fd};
  struct stat info;
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode))
    fatal(path + ": openFile: inappropriate type (is a directory)");
  Input in = Input::fromFileDescriptor(kSourceName, path, fd);
  return Parse::run(in, ari_file);
}

}  // namespace ovrin::ARIParser
