#include "platform/kernel/atoms.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "platform/base/ansi_text.h"
#include "platform/base/constants.h"
#include "platform/kernel/local_heap.h"

namespace zem {
namespace {

constexpr Atom kFirstTextAtom = 0xC000;
constexpr size_t kMaxAtomLength = 255;

/// For "#12", 12; 0 if the number is too large.
std::optional<Atom> IntegerAtom(std::string_view name) {
  if (name.size() < 2 || name[0] != '#' || !std::all_of(name.begin() + 1, name.end(), IsDigit)) {
    return std::nullopt;
  }
  Atom number = 0;
  std::from_chars(name.data() + 1, name.data() + name.size(), number);
  return number < kFirstTextAtom ? number : 0;
}

class AtomTable {
 public:
  struct Entry {
    std::string text;
    uint16_t uses = 0;
    LocalMemory copy = 0;  // made for GetAtomHandle
  };

  Atom Find(std::string_view name) const {
    if (const auto number = IntegerAtom(name)) return *number;
    const auto found = atoms_.find(AsciiUpper(name));
    return found == atoms_.end() ? 0 : found->second;
  }

  Atom Add(std::string_view name) {
    if (const auto number = IntegerAtom(name)) return *number;
    if (name.empty() || name.size() > kMaxAtomLength) return 0;
    Atom atom = Find(name);
    if (atom == 0) {
      atom = kFirstTextAtom;
      for (auto next = entries_.begin(); next != entries_.end() && next->first == atom; ++next) {
        ++atom;
      }
      if (atom == 0) return 0;
      atoms_[AsciiUpper(name)] = atom;
      entries_[atom].text = name;
    }
    if (entries_[atom].uses < UINT16_MAX) ++entries_[atom].uses;
    return atom;
  }

  Atom Delete(Atom atom) {
    if (atom < kFirstTextAtom) return 0;
    Entry* entry = EntryOf(atom);
    if (entry == nullptr) return atom;
    if (--entry->uses == 0) {
      LocalFree(entry->copy);
      atoms_.erase(AsciiUpper(entry->text));
      entries_.erase(atom);
    }
    return 0;
  }

  Entry* EntryOf(Atom atom) {
    const auto found = entries_.find(atom);
    return found == entries_.end() ? nullptr : &found->second;
  }

  std::string TextOf(Atom atom) {
    if (atom != 0 && atom < kFirstTextAtom) return '#' + std::to_string(atom);
    return EntryOf(atom) == nullptr ? "" : EntryOf(atom)->text;
  }

  uint16_t CopyText(Atom atom, FarAddress buffer, int size) {
    return static_cast<uint16_t>(CheckedWriteText(buffer, std::max(size, 0), TextOf(atom)));
  }

 private:
  std::map<Atom, Entry> entries_;
  std::map<std::string, Atom> atoms_;
};

AtomTable gLocalAtoms;
AtomTable gGlobalAtoms;

}  // namespace

std::string AtomNameFromFar(uint32_t value) {
  if (SelectorOf(value) == 0) return '#' + std::to_string(value);
  return std::string(CheckedText(value).value_or(""));
}

bool InitAtomTable(int) {
  return true;
}

Atom AddAtom(std::string_view name) {
  return gLocalAtoms.Add(name);
}

Atom FindAtom(std::string_view name) {
  return gLocalAtoms.Find(name);
}

Atom DeleteAtom(Atom atom) {
  return gLocalAtoms.Delete(atom);
}

uint16_t GetAtomName(Atom atom, FarAddress buffer, int size) {
  return gLocalAtoms.CopyText(atom, buffer, size);
}

uint16_t GetAtomHandle(Atom atom) {
  AtomTable::Entry* entry = gLocalAtoms.EntryOf(atom);
  if (entry == nullptr) return 0;
  std::string record(4, '\0');
  Store<uint16_t>(&record[2], entry->uses);
  record += static_cast<char>(entry->text.size()) + entry->text + '\0';
  if (entry->copy == 0) entry->copy = LocalAlloc(LMEM_FIXED, static_cast<uint16_t>(record.size()));
  const std::span<uint8_t> bytes = LocalBytes(entry->copy);
  std::copy_n(record.begin(), std::min(record.size(), bytes.size()), bytes.begin());
  return entry->copy;
}

Atom GlobalAddAtom(std::string_view name) {
  return gGlobalAtoms.Add(name);
}

Atom GlobalFindAtom(std::string_view name) {
  return gGlobalAtoms.Find(name);
}

Atom GlobalDeleteAtom(Atom atom) {
  return gGlobalAtoms.Delete(atom);
}

uint16_t GlobalGetAtomName(Atom atom, FarAddress buffer, int size) {
  return gGlobalAtoms.CopyText(atom, buffer, size);
}

std::string GlobalAtomText(Atom atom) {
  return gGlobalAtoms.TextOf(atom);
}

}  // namespace zem
