#pragma once

// Writing to the current channel.

#include <optional>
#include <string_view>

namespace zem {

/// Every byte that a program writes to a channel goes through here, and moves its column.
void PrintText(std::string_view text);

void PrintChar(char character);
void PrintCrLf();

/// Typed input shows in the current window, whichever channel reads it. Its echo moves the column
/// of that channel when it is CON: or VID:, or else that of the console.
void PrintEcho(std::string_view text);

/// For the line that the user has edited, which the line editor has drawn already: moves the
/// column over it as PrintEcho would.
void CountEcho(std::string_view shownText);

/// Ends the line of a PRINT statement. After LPRINT that also lets go of the printer.
void FinishPrintLine();

/// For TRON: a line on the numbered channel, if it is open, or else on the console. The current
/// channel stays the same.
void PrintTraceLine(std::optional<int> channel, std::string_view line);

/// The run-time reset of PRINT.
void ResetPrinting();

}  // namespace zem
