#pragma once

// Atoms: texts, compared ignoring case, under counted 16-bit numbers from 0xC000 on. A name such as
// "#12" is the integer atom 12, which is in no table. The application has one table and the system
// another.

#include <string>
#include <string_view>

#include "platform/base/far_memory.h"

namespace zem {

using Atom = uint16_t;

/// From a program's long: the text at that address, or "#n" if the high word is 0.
std::string AtomNameFromFar(uint32_t value);

/// Tables grow as needed.
bool InitAtomTable(int size);

Atom AddAtom(std::string_view name);
Atom FindAtom(std::string_view name);

/// Returns 0, or the atom on failure.
Atom DeleteAtom(Atom atom);
uint16_t GetAtomName(Atom atom, FarAddress buffer, int size);

/// A local block with a link word, the usage count, the length byte and the text.
uint16_t GetAtomHandle(Atom atom);

Atom GlobalAddAtom(std::string_view name);
Atom GlobalFindAtom(std::string_view name);
Atom GlobalDeleteAtom(Atom atom);
uint16_t GlobalGetAtomName(Atom atom, FarAddress buffer, int size);

/// Empty if there is no such atom.
std::string GlobalAtomText(Atom atom);

}  // namespace zem
