// The DRAW language. It computes with the variant's own arithmetic, so the turtle arrives exactly
// where the same formulas written in BASIC would put it.

#include <utility>

#include "common/error.h"
#include "graphics/arguments.h"
#include "graphics/graphics_handlers.h"
#include "graphics/graphics_state.h"
#include "numbers/engine.h"
#include "numbers/math_functions.h"
#include "numbers/number_parser.h"
#include "platform/base/ansi_text.h"
#include "platform/gdi/drawing.h"
#include "strings/string_stack.h"

namespace zem::graphics {
namespace {

// Programs can read these values with DRAW(5). Forward only compares with kPenUp, so anything else
// would draw.
constexpr double kPenDown = -1;
constexpr double kPenUp = 0;

/// It stays where it is from one run to the next.
struct Turtle {
  // The position is kept unrounded, and only pixel holds whole numbers. Otherwise the rounding of
  // many short steps would add up.
  double x = 0;
  double y = 0;
  /// In degrees, clockwise from straight up.
  double angle = 0;
  /// 0 means no scaling.
  double scaleX = 0;
  double scaleY = 0;
  double pen = kPenDown;
  /// Where the next line begins.
  Point pixel;
};

constinit Turtle gTurtle;

/// By the argument of DRAW().
constexpr double Turtle::*kFields[] = {&Turtle::x,      &Turtle::y,      &Turtle::angle,
                                       &Turtle::scaleX, &Turtle::scaleY, &Turtle::pen};

// Every movement of the turtle ends here. The line starts from the turtle's own old pixel, which
// is set again before pixel changes, because other statements may have moved the DC's current
// position meanwhile. Without drawing, the DC is not touched.
void GoTo(double x, double y, bool drawing) {
  gTurtle.x = x;
  gTurtle.y = y;
  if (drawing) MoveTo(gOutputDc, gTurtle.pixel.x, gTurtle.pixel.y);
  gTurtle.pixel = {FloatToLong(x), FloatToLong(y)};
  if (drawing) LineTo(gOutputDc, gTurtle.pixel.x, gTurtle.pixel.y);
}

// The distances are used as they come. Scaling belongs to Forward, so SX and SY have no effect on
// DR and MR.
void GoBy(double dx, double dy, bool drawing) {
  GoTo(AddFloat(gTurtle.x, dx), AddFloat(gTurtle.y, dy), drawing);
}

double Scaled(double distance, double scale) {
  return scale == 0 ? distance : MulFloat(distance, scale);
}

// Since y grows downward, the cosine part is negated: at angle 0, FD 10 goes 10 up, and at 90 it
// goes 10 to the right, or 20 if scaleX is 2. A negative distance goes backwards without turning
// the turtle.
void Forward(double distance) {
  GoBy(Scaled(MulFloat(distance, QuickSine(gTurtle.angle)), gTurtle.scaleX),
       Scaled(MulFloat(-distance, QuickCosine(gTurtle.angle)), gTurtle.scaleY),
       gTurtle.pen != kPenUp);
}

// The angle is not brought back into a full circle: after TT 0, two RT 270 leave 540, and DRAW(2)
// returns that.
void Turn(double degrees) {
  gTurtle.angle = AddFloat(gTurtle.angle, degrees);
}

// The field numbers says how many values Run reads from the text for this command. A value that is
// not read is passed as 0.
struct Command {
  std::string_view name;
  int numbers;
  void (*run)(double first, double second);
};

// Each name must have two characters, because Run removes that many. The pen matters to FD and BK
// alone: DA and DR draw even when it is up, and MA and MR do not draw when it is down.
constexpr Command kCommands[] = {
    {"FD", 1, [](double distance, double) { Forward(distance); }},
    {"BK", 1, [](double distance, double) { Forward(-distance); }},
    {"RT", 1, [](double degrees, double) { Turn(degrees); }},
    {"LT", 1, [](double degrees, double) { Turn(-degrees); }},
    {"TT", 1, [](double degrees, double) { gTurtle.angle = degrees; }},
    {"DA", 2, [](double x, double y) { GoTo(x, y, true); }},
    {"MA", 2, [](double x, double y) { GoTo(x, y, false); }},
    {"DR", 2, [](double dx, double dy) { GoBy(dx, dy, true); }},
    {"MR", 2, [](double dx, double dy) { GoBy(dx, dy, false); }},
    {"CO", 1,
     [](double index, double) { SetDrawingColor(PaletteIndex(LowWord(FloatToLong(index)))); }},
    {"SX", 1, [](double scale, double) { gTurtle.scaleX = scale; }},
    {"SY", 1, [](double scale, double) { gTurtle.scaleY = scale; }},
    {"PU", 0, [](double, double) { gTurtle.pen = kPenUp; }},
    {"PD", 0, [](double, double) { gTurtle.pen = kPenDown; }},
};

/// The commands of one DRAW statement, with the numbers that follow its string.
class Script {
 public:
  using Parameters = std::array<double, 2>;

  Script(std::string_view text, Parameters parameters) : rest_(text), parameters_(parameters) {}

  void Run() {
    while (rest_.size() >= 2) {
      const Command* command = FindCommand();
      // A character that begins no command is skipped alone, and the search goes on at the next
      // one. In "X FD10" the X and the space are dropped this way.
      rest_.remove_prefix(command != nullptr ? 2 : 1);
      if (command == nullptr) continue;
      // Two separate statements fix the order in which the numbers are read, which the arguments
      // of one call would not.
      const double first = command->numbers > 0 ? NextNumber() : 0;
      const double second = command->numbers > 1 ? NextNumber() : 0;
      command->run(first, second);
    }
  }

 private:
  const Command* FindCommand() const {
    const auto* command =
        std::find_if(std::begin(kCommands), std::end(kCommands),
                     [&](const Command& c) { return StartsWithIgnoringCase(rest_, c.name); });
    return command != std::end(kCommands) ? command : nullptr;
  }

  double NextNumber() {
    // If only separators are left, nothing is found and the whole rest is removed.
    rest_.remove_prefix(std::min(rest_.find_first_not_of(" ,;"), rest_.size()));
    // Once the text is used up, the statement's own numbers are taken in turn, and then zeros.
    // DRAW "DA", 10, 20 reads 10, which moves 20 to the front, and then 20.
    if (rest_.empty()) return std::exchange(parameters_, {parameters_[1], 0})[0];

    // In "FD10DR5,5" the number takes the D for an exponent's, so its last character is read again.
    const ParsedNumber number = ParseIntegerString(rest_);
    // For "10DR5,5" the parser takes "10D" and an R follows, so just two characters are removed
    // and DR is found next. If a digit is given back after a command's last number, Run skips it,
    // as no command begins with one.
    const bool letterFollows =
        number && number.length < rest_.size() && static_cast<uint8_t>(rest_[number.length]) >= 'A';
    rest_.remove_prefix(number.length - (letterFollows ? 1 : 0));
    return number.value;
  }

  std::string_view rest_;
  Parameters parameters_;
};

// DRAW commands$ [, number [, number]]
template <int kParameters>
void Draw(Cursors& cursors) {
  Script::Parameters parameters{};
  // The last number is on top of the stack, so the array is filled from its end. Entries without a
  // number stay 0.
  for (int i = kParameters; i > 0; --i) parameters[i - 1] = cursors.PopDouble();
  Script(PopStringView(cursors), parameters).Run();
}

// DRAW(field)
void ReadTurtle(Cursors& cursors) {
  // Unsigned, so that a negative field fails the range check too.
  const uint32_t field = cursors.PopLong();
  if (field >= std::size(kFields)) RaiseError(ERR_DOMAIN);
  cursors.PushDouble(gTurtle.*kFields[field]);
}

// SETDRAW x, y, angle
void PlaceTurtle(Cursors& cursors) {
  // Popped in reverse order: angle, y, and then x as the argument of GoTo.
  gTurtle.angle = cursors.PopDouble();
  const double y = cursors.PopDouble();
  GoTo(cursors.PopDouble(), y, false);
}

}  // namespace

void InstallTurtleHandlers(HandlerTable& table) {
  table.Add({
      {TK_DRAW_STR, Draw<0>},
      {TK_DRAW_STR_1, Draw<1>},
      {TK_DRAW_STR_2, Draw<2>},
      {TK_DRAW_FN, ReadTurtle},
      {TK_SETDRAW, PlaceTurtle},
  });
}

}  // namespace zem::graphics
