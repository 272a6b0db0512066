#include "listing_mutator.h"

#include <random>
#include <set>

#include "common/error.h"
#include "compiler/tokenize_line.h"
#include "platform/base/ansi_text.h"
#include "platform/base/constants.h"
#include "program/program_store.h"
#include "seeds.h"
#include "winapi/api_table.h"

namespace zem::fuzz {
namespace {

constexpr std::string_view kConstants[] = {
#define ZEM_CONSTANT(name, value) #name,
#include "platform/base/constants.def"
#undef ZEM_CONSTANT
};

constexpr std::string_view kEdgeNumbers[] = {"0",           "1",         "-1",
                                             "2",           "31",        "32",
                                             "100",         "255",       "256",
                                             "1000",        "4096",      "32767",
                                             "-32767",      "-32768",    "32768",
                                             "65535",       "65536",     "100000",
                                             "0.5",         "1E-300",    "2147483647",
                                             "-2147483647", "$80000000", "1E308",
                                             "-1E308",      "1E10",      "CVD(STRING$(8,255))"};

// The first four are where made-up calls leave their results, so handles travel from line to line.
constexpr std::string_view kHandles[] = {"h%",
                                         "g%",
                                         "d%",
                                         "w%",
                                         "WIN(1)",
                                         "_DC(1)",
                                         "_DC()",
                                         "DLG(1)",
                                         "DLGITEM(1,100)",
                                         "GetDesktopWindow()",
                                         "GetFocus()",
                                         "GetActiveWindow()",
                                         "GetWindow(GetDesktopWindow(),GW_CHILD)",
                                         "GetDC(0)",
                                         "GetStockObject(4)",
                                         "GetSystemMenu(WIN(1),0)"};
constexpr size_t kResultVariables = 4;

constexpr std::string_view kAddresses[] = {
    "k%",       "m%",       "m%",      "m%+290",  "V:a$",    "V:a",      "V:a%(0)",
    "V:a&(0)",  "*a$",      "*a%()",   "*a()",    "*a$()",   "$1000000", "$1010000",
    "$1020004", "$1030008", "$800010", "$810010", "$820010", "$100004",  "GetWindowLong(w%,-4)"};

constexpr std::string_view kTexts[] = {"\"\"",
                                       "a$",
                                       "b$",
                                       "\"x\"",
                                       "\"..\\x\"",
                                       "\"*.*\"",
                                       "\"LPT1:\"",
                                       "\"COM1:\"",
                                       "\"##.##^^^^\"",
                                       "\"%s%c%99d\"",
                                       "\"a|b&c\"",
                                       "SPACE$(32000)",
                                       "STRING$(250,255)",
                                       "STRING$(300,\"a \")",
                                       "CHR$(0,9,13,10)",
                                       "\"EDIT\"",
                                       "\"BUTTON\"",
                                       "\"LISTBOX\"",
                                       "\"COMBOBOX\"",
                                       "\"SCROLLBAR\"",
                                       "\"STATIC\"",
                                       "\"MDICLIENT\"",
                                       "\"USER\"",
                                       "\"DISPLAY\""};

/// What goes in front of a stretch of lines, and what behind it.
constexpr std::pair<std::string_view, std::string_view> kFrames[] = {
    {"FOR i%=0 TO 40", "NEXT i%"},
    {"FOR i=-2 TO 70000 STEP 9000", "NEXT i"},
    {"DO", "LOOP"},
    {"ON ERROR GOSUB oops", "PROCEDURE oops\nON ERROR GOSUB oops\nRESUME NEXT\nRETURN"},
    {"ON MENU GOSUB event\nDO\nGETEVENT\nON MENU\nLOOP\nPROCEDURE event", "RETURN"},
    {"@again(1,a$)\nPROCEDURE again(a,VAR a$)\nLOCAL b$,a%()", "@again(a+1,b$)\nRETURN"},
    {"a$=b$+@text$(a$)+a$\nFUNCTION text$(b$)", "RETURN b$+a$\nENDFUNC"},
};

std::optional<CompiledLine> Compile(std::string_view text) {
  try {
    return TokenizeLine(text).line;
  } catch (const RunError&) {
    return std::nullopt;
  }
}

/// Can it come or go without harm to the program's structure?
bool StandsAlone(std::string_view text) {
  const std::optional<CompiledLine> line = Compile(text);
  return !line || line->kind == LineKind::Ordinary;
}

/// The project's listings, as lines.
struct Stock {
  Stock() {
    std::set<std::string> distinct;
    for (const std::string& listing : AllListings()) {
      listings.push_back(SplitLines(listing));
      for (const std::string& text : listings.back()) {
        const std::optional<CompiledLine> line = Compile(text);
        if (line && !line->code.empty() && StandsAlone(text)) distinct.insert(line->text);
      }
    }
    // One entry for each first word gives rare statements the same chance as PRINT.
    std::string word;
    for (const std::string& text : distinct) {
      const std::string first = text.substr(0, text.find_first_of(" ("));
      if (std::exchange(word, first) != first) statements.emplace_back();
      statements.back().push_back(text);
    }
  }

  std::vector<Texts> listings;
  std::vector<Texts> statements;
};

class Mutator {
 public:
  Mutator(std::string_view listing, unsigned seed) : lines_(SplitLines(listing)), random_(seed) {
    if (lines_.empty()) lines_ = SplitLines(kPrologue);
  }

  std::string Mutant() {
    for (size_t changes = 1 + Below(3); changes > 0; --changes) Change();
    std::string listing;
    for (const std::string& line : lines_) listing += line + '\n';
    return listing;
  }

 private:
  size_t Below(size_t limit) { return random_() % limit; }

  template <typename Range>
  const auto& AnyOf(const Range& range) {
    return range[Below(std::size(range))];
  }

  void Change() {
    static const Stock stock;
    const size_t place = Below(lines_.size());
    const size_t choice = Below(20);
    if (Below(50) == 0) return AddMachineCode(place);
    if (choice < 7) return ChangeOperand(lines_[place]);
    if (choice < 12) return InsertBehind(place, AnyOf(AnyOf(stock.statements)));
    if (choice < 14) return InsertBehind(place, SystemCall());
    if (choice < 15) return InsertBehind(place, Below(2) == 0 ? SystemCall() : SentMessage());
    if (choice < 16) return InsertBehind(place, std::string(AnyOf(lines_)));
    if (choice < 17) return Splice(place, AnyOf(stock.listings));
    if (choice < 18) return Frame(place);
    for (size_t count = 1 + Below(6); count > 0; --count) Remove(place);
  }

  void InsertBehind(size_t place, std::string line) {
    if (!StandsAlone(line)) return;
    while (Below(2) == 0) ChangeOperand(line);
    lines_.insert(lines_.begin() + place + 1, line);
  }

  /// A few bytes by chance, often with a call to DOS or a return behind them.
  void AddMachineCode(size_t place) {
    std::string bytes;
    for (size_t count = Below(12); count > 0; --count) bytes += std::to_string(Below(256)) + ',';
    if (Below(2) == 0) bytes += "$B4," + std::to_string(Below(0x70)) + ",$CD,$21,";
    lines_.insert(lines_.begin() + place + 1, {"k%=MALLOC(99)", "POKE$ k%,CHR$(" + bytes + "$CB)",
                                               "~C:(k%)(" + Number() + ")"});
  }

  void Remove(size_t place) {
    if (place < lines_.size() && lines_.size() > 1 && StandsAlone(lines_[place])) {
      lines_.erase(lines_.begin() + place);
    }
  }

  void Splice(size_t place, const Texts& other) {
    if (other.empty()) return;
    const size_t first = Below(other.size());
    const size_t end = std::min(other.size(), first + 1 + Below(8));
    lines_.insert(lines_.begin() + place, other.begin() + first, other.begin() + end);
  }

  void Frame(size_t place) {
    const auto& frame = AnyOf(kFrames);
    const bool endsProgram = frame.second.ends_with("RETURN") || frame.second.ends_with("ENDFUNC");
    size_t end = endsProgram ? lines_.size() : place;
    while (end < lines_.size() && StandsAlone(lines_[end]) && (end == place || Below(3) != 0))
      ++end;
    lines_.emplace(lines_.begin() + end, frame.second);
    lines_.emplace(lines_.begin() + place, frame.first);
  }

  std::string Number() {
    const size_t choice = Below(12);
    if (choice < 4) return std::string(AnyOf(kEdgeNumbers));
    if (choice < 7) return std::to_string(Below(choice == 4 ? 400 : 20));
    if (choice < 8) return std::string(AnyOf(kConstants));
    if (choice < 9) return std::string(AnyOf(kAddresses));
    if (choice < 10) return Below(2) == 0 ? "i%" : "i";
    if (choice < 11) return "WM_USER+" + std::to_string(Below(36));
    return std::string(AnyOf(kHandles));
  }

  std::string SystemCall() {
    const auto& function = AnyOf(ApiFunctionTable());
    std::string arguments;
    for (const char width : function.widths) {
      const bool isFirst = arguments.empty();
      if (!isFirst) arguments += ',';
      if (width == 'L' && Below(4) != 0) {
        arguments += Below(2) == 0 ? AnyOf(kAddresses) : AnyOf(kTexts);
      } else {
        arguments += isFirst && Below(4) != 0 ? std::string(AnyOf(kHandles)) : Number();
      }
    }
    const bool makesHandle = function.name.starts_with("Create") || Below(4) == 0;
    const std::string result =
        makesHandle ? std::string(kHandles[Below(kResultVariables)]) + '=' : "~";
    return result + std::string(function.name) + '(' + arguments + ')';
  }

  std::string SentMessage() {
    const size_t message = Below(4) == 0   ? WM_COMMAND
                           : Below(2) == 0 ? WM_USER + Below(36)
                                           : Below(0x320);
    return std::string(Below(3) == 0 ? "~PostMessage(" : "~SendMessage(").append(AnyOf(kHandles)) +
           ',' + std::to_string(message) + ',' + Number() + ',' + Number() + ')';
  }

  /// Replaces what stands between two separators, if the line compiles afterwards.
  void ChangeOperand(std::string& line) {
    constexpr std::string_view kSeparators = " ,;=(){}#+*";
    for (int attempt = 0; attempt < 6 && !line.empty(); ++attempt) {
      const size_t separator = line.find_first_of(kSeparators, Below(line.size()));
      if (separator == std::string::npos) continue;
      const size_t start = separator + 1;
      const bool isText = line[start] == '"';
      const size_t end =
          isText ? line.find('"', start + 1) + 1 : line.find_first_of(kSeparators, start);
      const std::string operand = isText || Below(5) == 0 ? std::string(AnyOf(kTexts)) : Number();
      const std::string changed = std::string(line).replace(start, end - start, operand);
      if (!Compile(changed)) continue;
      line = changed;
      return;
    }
  }

  Texts lines_;
  std::mt19937 random_;
};

}  // namespace

std::string MutateListing(std::string_view listing, unsigned seed) {
  const std::string mutant = Mutator(listing, seed).Mutant();
  // Trying the lines has entered their names.
  ClearProgram();
  return mutant;
}

}  // namespace zem::fuzz
