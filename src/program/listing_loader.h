#pragma once

// Reading a listing: plain text, one line of the program to a line.

#include <string>
#include <string_view>
#include <vector>

namespace zem {

/// Settings: lines without code or text are left out; a merge leaves out the comments.
inline bool gDropEmptyLines = false;
inline bool gMergeStripComments = false;

struct ListingLoadOptions {
  bool oem = false;  ///< the text is in the OEM character set
  bool stripComments = false;
  /// If given, receives for each line stored, in order, the listing's line that it came from.
  std::vector<int>* sourceLines = nullptr;
};

/// A line that did not compile and was stored as a comment.
struct RejectedLine {
  int textLine;  ///< its place in the listing, from 1
  int number;    ///< its place in the program
  std::string text;
};

/// Compiles the lines into the program in front of gCurrentLine, which ends up behind them, and
/// sizes the variables. Nobody is asked about new names. Throws RunError if the program grows too
/// large; the lines so far stay.
std::vector<RejectedLine> LoadListingText(std::string_view text,
                                          const ListingLoadOptions& options = {});

/// The editor's Merge: gives the program name the extension LST, merges that file, and counts the
/// program as changed. False, with nothing changed but the name, if the file cannot be read.
bool MergeListingFile(bool oem);

/// Compiles a line of text in front of gCurrentLine and moves that on, as a listing's line is
/// loaded: what does not compile is stored as a comment, and a text too long for one line becomes
/// several. Returns how many lines it became. For pasting.
int InsertText(std::string_view text);

}  // namespace zem
