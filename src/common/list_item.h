#pragma once

// The comma-separated items of a DATA line, and of a line that was typed for INPUT.

#include <algorithm>
#include <string_view>

namespace zem {

struct ListItem {
  std::string_view text;
  std::string_view rest;  ///< the list behind the item's comma
};

/// Up to the first comma, quotes and blanks included.
constexpr ListItem FirstPlainItem(std::string_view list) {
  const size_t comma = std::min(list.find(','), list.size());
  return {list.substr(0, comma), list.substr(std::min(comma + 1, list.size()))};
}

/// An item that begins with a quote ends at one that stands before a comma or ends the list.
constexpr ListItem FirstItem(std::string_view list) {
  if (!list.starts_with('"')) return FirstPlainItem(list);
  list.remove_prefix(1);
  constexpr std::string_view kEnd = "\",";
  const size_t end = list.find(kEnd);
  if (end != std::string_view::npos) return {list.substr(0, end), list.substr(end + kEnd.size())};
  if (list.ends_with('"')) list.remove_suffix(1);
  return {list, {}};
}

}  // namespace zem
