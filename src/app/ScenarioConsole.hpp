#pragma once
// The scenario console: drives a Game as a player and a tester would, one command a line, and
// answers each query with one JSON line. Status 0 when every expectation held, 1 when one
// failed, 2 for a script fault. Later services add commands and expressions through
// AddCommand / AddExpression; the grammar only grows. `repeat N` ... `end` runs the lines
// between them N times; the console reads a whole block before it runs any of it.

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ScriptLine.hpp"

namespace wr {
class GameObject;
}  // namespace wr

namespace wr {

class Game;

class ScenarioConsole {
 public:
  using Value = nlohmann::json;

  // What a command or expression reports: a fault message, or nothing when it went well.
  struct Fault {
    std::string message;  // empty = no fault
    explicit operator bool() const { return !message.empty(); }
  };

  // An expression's handler reads its argument words and yields a value or a fault.
  using ExpressionFn = std::function<Fault(const std::vector<Word>& args, Value& out)>;
  // A command's handler reads its argument words.
  using CommandFn = std::function<Fault(const std::vector<Word>& args)>;

  ScenarioConsole(Game& game, std::ostream& out, std::ostream& err);

  int Run(std::istream& script);

  // Registers an expression with a fixed number of argument words.
  void AddExpression(std::string name, int argCount, ExpressionFn fn);
  void AddCommand(std::string name, CommandFn fn);

  // Runs frames while `keepGoing` holds, up to `seconds` of frames; false when time ran out.
  bool RunFramesWhile(const std::function<bool()>& keepGoing, double seconds);
  void RunFrames(long long count);

  // A standard fault for an expression or command whose service has not landed yet.
  static Fault NotAvailable(const std::string& what, const std::string& service);
  // Helpers the services' words share: a whole finite number, and the object at a path
  // (the fault names the path and why it leads nowhere).
  static bool ParseNumber(const std::string& word, double& out);
  static Fault FindObject(const std::string& path, GameObject*& out);

 private:
  enum class Outcome { Next, Quit, ExpectFailed, ScriptFault };

  // One line of a script, or a repeated block with the lines it holds.
  struct Step {
    int line = 0;             // where it was written, 1-based
    std::string raw;          // the line as written
    std::vector<Word> words;  // the line split into words
    int passes = 0;           // how many times a block runs; 0 for a plain line
    std::vector<Step> body;   // a block's lines, in script order
  };
  // A repeat block that is running.
  struct Pass {
    int current;  // 1-based pass now running
    int total;    // passes the block runs
  };

  Fault ReadBlock(std::istream& script, Step& block);
  Outcome RunStep(const Step& step);
  Outcome RunLine(const std::vector<Word>& words, const std::string& rawLine);
  // "line N", with the pass of every repeat block around it, for messages.
  std::string Where() const;
  void RegisterTeleport();
  Outcome Execute(const std::vector<Word>& words, const std::string& rawLine);
  Fault Evaluate(const std::vector<Word>& words, std::size_t& pos, Value& out);
  Fault CheckExpression(const std::vector<Word>& words, std::size_t& pos) const;
  Fault ParseComparison(const std::vector<Word>& words, std::size_t& pos, std::string& op, Value& rhs,
                        double* within);
  void RegisterBuiltins();
  Outcome ExpectOrUntil(const std::vector<Word>& words, const std::string& rawLine, bool isUntil);

  struct Expression {
    int argCount;       // argument words after the name
    ExpressionFn fn;    // evaluates it
  };

  Game& game_;                                    // what we drive
  std::ostream& out_;                             // JSON answers
  std::ostream& err_;                             // faults and failures
  std::map<std::string, Expression> expressions_; // by name
  std::map<std::string, CommandFn> commands_;     // by name
  int line_ = 0;                                  // line being run, 1-based
  int read_ = 0;                                  // lines read from the script so far
  std::vector<Pass> passes_;                      // repeat blocks around line_, outermost first
  int quitCode_ = 0;                              // for quit
};

// Compares two values as the console's expect and until do (numbers with a small tolerance).
// The JSON text of an answer, valid for any bytes: invalid UTF-8 is written as \\xHH.
std::string DumpJson(const nlohmann::json& value);
std::string DumpJson(const nlohmann::ordered_json& value);
bool CompareValues(const nlohmann::json& lhs, const std::string& op, const nlohmann::json& rhs, std::string& error);

}  // namespace wr
