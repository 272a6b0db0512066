#include "platform/host/x11_clipboard.h"

#include <poll.h>

#include <algorithm>
#include <span>

#include "platform/base/ansi_text.h"

// These come last, because Xlib makes macros of everyday words.
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace zem::x11 {
namespace {

using Clock = std::chrono::steady_clock;

/// How often a wait lets this process answer, in case it owns the selection itself.
constexpr std::chrono::milliseconds kServingInterval{5};
/// A property is read in units of 32 bits; this is 16 MB of text.
constexpr long kLongestProperty = 4 << 20;

struct XFreeing {
  void operator()(unsigned char* data) const { XFree(data); }
};

struct Property {
  Atom type = None;
  int format = 0;
  std::unique_ptr<unsigned char, XFreeing> data;
  unsigned long count = 0;  ///< Of items of the format's size.

  std::string_view Bytes() const {
    return format == 8 ? std::string_view(reinterpret_cast<const char*>(data.get()), count) : "";
  }

  /// Xlib hands out 32-bit items as longs.
  std::span<const long> Longs() const {
    return format == 32 ? std::span(reinterpret_cast<const long*>(data.get()), count)
                        : std::span<const long>();
  }
};

}  // namespace

struct X11Clipboard::Connection {
  Display* display;
  Window window;
  Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
  Atom targets = XInternAtom(display, "TARGETS", False);
  Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  /// Where the owner puts its answer, on our window.
  Atom answer = XInternAtom(display, "ZEM_CLIPBOARD", False);

  Connection(Display* display, Window window) : display(display), window(window) {}
  Connection(const Connection&) = delete;

  ~Connection() {
    XDestroyWindow(display, window);
    XCloseDisplay(display);
  }

  /// Asks the owner for the clipboard as the target. Nothing if it does not answer in time, else
  /// whether it has given the target.
  std::optional<bool> Ask(Atom target, const std::function<void()>& serve) {
    // An answer that comes too late must not stand for the next one.
    XEvent event;
    while (XCheckTypedWindowEvent(display, window, SelectionNotify, &event)) {
    }
    XDeleteProperty(display, window, answer);
    XConvertSelection(display, clipboard, target, answer, window, CurrentTime);
    XFlush(display);

    const Clock::time_point limit = Clock::now() + kAnswerLimit;
    for (;;) {
      while (XCheckTypedWindowEvent(display, window, SelectionNotify, &event)) {
        const XSelectionEvent& notice = event.xselection;
        if (notice.selection == clipboard && notice.target == target) {
          return notice.property != None;
        }
      }
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(limit - Clock::now());
      if (left.count() <= 0) return std::nullopt;
      serve();
      pollfd connection{.fd = ConnectionNumber(display), .events = POLLIN, .revents = 0};
      poll(&connection, 1, static_cast<int>(std::min(left, kServingInterval).count()));
    }
  }

  Property TakeAnswer() {
    Property property;
    unsigned char* data = nullptr;
    unsigned long bytesAfter = 0;
    const int result =
        XGetWindowProperty(display, window, answer, 0, kLongestProperty, True, AnyPropertyType,
                           &property.type, &property.format, &property.count, &bytesAfter, &data);
    property.data.reset(data);
    if (result != Success || data == nullptr) return {};
    return property;
  }

  /// UTF-8 if the owner offers it, else Latin-1; none for an owner that offers neither.
  std::optional<Atom> TextTarget(const std::function<void()>& serve) {
    const std::optional<bool> hasTargets = Ask(targets, serve);
    if (!hasTargets) return std::nullopt;
    // Some owners know only the text itself.
    if (!*hasTargets) return utf8;
    const Property offered = TakeAnswer();
    const std::span<const long> atoms = offered.Longs();
    for (const Atom wanted : {utf8, Atom(XA_STRING)}) {
      if (std::ranges::find(atoms, static_cast<long>(wanted)) != atoms.end()) return wanted;
    }
    return std::nullopt;
  }
};

X11Clipboard::X11Clipboard(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

X11Clipboard::~X11Clipboard() = default;

std::unique_ptr<X11Clipboard> X11Clipboard::Open() {
  Display* const display = XOpenDisplay(nullptr);
  if (display == nullptr) return nullptr;
  const Window window =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  return std::unique_ptr<X11Clipboard>(
      new X11Clipboard(std::make_unique<Connection>(display, window)));
}

std::string X11Clipboard::Text(const std::function<void()>& serve) {
  Connection& connection = *connection_;
  if (XGetSelectionOwner(connection.display, connection.clipboard) == None) return "";
  const std::optional<Atom> target = connection.TextTarget(serve);
  if (!target || connection.Ask(*target, serve) != true) return "";
  // A long text would come in pieces (INCR), which is not taken.
  const Property text = connection.TakeAnswer();
  if (text.type != *target) return "";
  return *target == XA_STRING ? AnsiToUtf8(text.Bytes()) : std::string(text.Bytes());
}

void WaitForServer(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    XSync(info.info.x11.display, False);
  }
}

}  // namespace zem::x11
