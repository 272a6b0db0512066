#include "winrt/text_output.h"

#include "platform/gdi/text.h"
#include "platform/user/painting.h"
#include "platform/user/window_position.h"
#include "runtime/console.h"
#include "winrt/window_life.h"

namespace zem::winrt {
namespace {

class Teletype {
 public:
  explicit Teletype(ProgramWindow& window)
      : window_(window),
        client_(GetClientRect(window.handle)),
        lastLine_((client_.Height() / std::max(window.lineHeight, 1) - 1) * window.lineHeight) {}

  int Scrolled() const { return scrolled_; }

  /// Only what follows the last line end is wrapped.
  void Write(std::string_view text) {
    for (size_t end; (end = text.find_first_of("\r\n")) != text.npos; text.remove_prefix(end + 1)) {
      Draw(text.substr(0, end));
      StartLine(text[end] == '\r' ? window_.lineHeight : 0);
    }
    while (!text.empty()) text.remove_prefix(WriteWhatFits(text));
  }

 private:
  int WidthOf(std::string_view text) const { return GetTextExtent(window_.dc, text).x; }

  void Draw(std::string_view text) const {
    if (!text.empty()) TextOut(window_.dc, window_.textCursor.x, window_.textCursor.y, text);
  }

  size_t WriteWhatFits(std::string_view text) {
    // A line has no room for more characters than pixels, so the rest need not be measured.
    if (gWordWrap) text = text.substr(0, client_.right + 2);
    Point& cursor = window_.textCursor;
    const int right = cursor.x + WidthOf(text);
    // A line takes one character however narrow the window is, or wrapping would never end.
    const size_t fewest = cursor.x <= 0 ? 1 : 0;
    if (!gWordWrap || right <= client_.right || text.size() == fewest) {
      Draw(text);
      cursor = {std::min(right, INT16_MAX), cursor.y};
      return text.size();
    }
    const size_t count = std::max(CountFitting(text, client_.right - cursor.x), fewest);
    Draw(text.substr(0, count));
    StartLine(window_.lineHeight);
    return count;
  }

  /// For a text that does not fit as a whole.
  size_t CountFitting(std::string_view text, int room) const {
    size_t fitting = 0;
    for (size_t tooMany = text.size(); fitting + 1 < tooMany;) {
      const size_t middle = (fitting + tooMany) / 2;
      (WidthOf(text.substr(0, middle)) <= room ? fitting : tooMany) = middle;
    }
    return fitting;
  }

  void StartLine(int below) {
    int y = window_.textCursor.y + below;
    if (y > lastLine_) {
      Scroll();
      y -= window_.lineHeight;
    }
    window_.textCursor = {0, y};
  }

  void Scroll() {
    ScrollWindow(window_.handle, 0, -window_.lineHeight, std::nullopt, std::nullopt);
    PaintBackground(window_.dc, {0, lastLine_, client_.right, client_.bottom}, window_.background);
    scrolled_ += window_.lineHeight;
  }

  ProgramWindow& window_;
  const Rect client_;
  const int lastLine_;
  int scrolled_ = 0;
};

}  // namespace

void OpenWindowForText() {
  if (gCurrentWindow == 0) CreateProgramWindow(1, {});
}

int WriteTextToWindow(std::string_view text) {
  OpenWindowForText();
  UpdateTextMetrics();
  Teletype teletype(CurrentWindow());
  teletype.Write(text);
  // A repaint would cover the text with the background.
  ValidateRect(gCurrentHwnd, std::nullopt);
  return teletype.Scrolled();
}

}  // namespace zem::winrt
