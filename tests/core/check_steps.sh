#!/usr/bin/env bash
# check_steps.sh OBJDUMP LIBRARY
#
# A step of the run loop that called the next one, instead of jumping to it, would use up the stack
# in any long loop. The only call through a pointer is that of a handler from the table.
set -euo pipefail

"$1" --disassemble --reloc --demangle --no-show-raw-insn "$2" | awk '
  /^[0-9a-f]+ </ { name = $0; isStep = /(Inline|Attend|HandlerTable)Step/; steps += isStep }
  isStep && /call +\*/ && (name !~ /HandlerTableStep/ || ++handlerCalls > 1) { print name; bad++ }
  isStep && /R_X86_64.*AttendStep/ && previous ~ /call/ { print name; bad++ }
  { previous = $0 }
  END { print steps " steps"; exit bad > 0 || steps < 1000 }'
