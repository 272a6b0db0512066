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

/// Xlib reports an error through one handler for the whole process, and by default ends it. A
/// requestor may be gone before its answer arrives, which must cost the answer only.
class ErrorsIgnored {
 public:
  explicit ErrorsIgnored(Display* display) : display_(display) {
    gDisplay = display;
    gFormerHandler = XSetErrorHandler(Ignore);
  }
  ErrorsIgnored(const ErrorsIgnored&) = delete;

  ~ErrorsIgnored() {
    XSync(display_, False);
    XSetErrorHandler(gFormerHandler);
    gDisplay = nullptr;
  }

 private:
  static int Ignore(Display* display, XErrorEvent* error) {
    return display == gDisplay || gFormerHandler == nullptr ? 0 : gFormerHandler(display, error);
  }

  static inline Display* gDisplay = nullptr;
  static inline XErrorHandler gFormerHandler = nullptr;
  Display* display_;
};

}  // namespace

struct X11Clipboard::Connection {
  Display* display;
  Window window;
  Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
  Atom targets = XInternAtom(display, "TARGETS", False);
  Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom plainText = XInternAtom(display, "text/plain", False);
  Atom plainUtf8 = XInternAtom(display, "text/plain;charset=utf-8", False);
  Atom anyText = XInternAtom(display, "TEXT", False);
  /// Where the owner puts its answer, on our window.
  Atom answer = XInternAtom(display, "ZEM_CLIPBOARD", False);
  /// UTF-8, while our window owns the selection.
  std::optional<std::string> ownText;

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
      ServeWhileAsking();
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

  /// Answers the requests for our text that have come, and notes when another owner takes over.
  /// The answers to our own questions stay in the queue.
  void ServeWhileAsking() {
    XEvent event;
    for (const int type : {SelectionClear, SelectionRequest}) {
      while (XCheckTypedWindowEvent(display, window, type, &event)) Handle(event);
    }
  }

  /// The same, where nothing else in the queue is wanted: answers that came too late, and the
  /// notices that the server sends to every client.
  void Serve() {
    XEvent event;
    while (XPending(display) > 0) {
      XNextEvent(display, &event);
      Handle(event);
    }
  }

  void Handle(const XEvent& event) {
    if (event.type == SelectionClear && event.xselectionclear.selection == clipboard) {
      // The notice may be older than our taking the selection back.
      if (XGetSelectionOwner(display, clipboard) != window) ownText.reset();
    } else if (event.type == SelectionRequest) {
      Answer(event.xselectionrequest);
    }
  }

  void Answer(const XSelectionRequestEvent& request) {
    // A client of the oldest kind names no property, and takes the answer in the target's name.
    const Atom property = request.property != None ? request.property : request.target;
    XEvent reply{};
    reply.xselection = {.type = SelectionNotify,
                        .serial = 0,
                        .send_event = True,
                        .display = display,
                        .requestor = request.requestor,
                        .selection = request.selection,
                        .target = request.target,
                        .property = None,
                        .time = request.time};
    const ErrorsIgnored errorsIgnored(display);
    if (request.selection == clipboard && ownText && Give(request, property)) {
      reply.xselection.property = property;
    }
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
  }

  /// Puts the text on the requestor's property in the form of the target; false for a target that
  /// is not ours to give, or a text too long for a single request.
  bool Give(const XSelectionRequestEvent& request, Atom property) {
    if (request.target == targets) {
      const Atom offered[] = {targets, utf8, plainUtf8, plainText, anyText, XA_STRING};
      XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(offered), std::size(offered));
      return true;
    }
    std::string text;
    Atom type = request.target;
    if (request.target == XA_STRING) {
      // Our text comes from ISO 8859-1 and so always has a form there; a character that lacks
      // one would become '?'.
      text = Utf8ToAnsi(*ownText);
    } else if (request.target == utf8 || request.target == plainUtf8 ||
               request.target == plainText || request.target == anyText) {
      text = *ownText;
      // TEXT leaves the encoding to us, and the property's type says which it is.
      if (request.target == anyText) type = utf8;
    } else {
      return false;
    }
    // Longer texts would have to go in pieces (INCR), which we do not offer.
    constexpr size_t kRequestHeaderBytes = 64;
    const long longestRequest = XExtendedMaxRequestSize(display) != 0
                                    ? XExtendedMaxRequestSize(display)
                                    : XMaxRequestSize(display);
    if (text.size() + kRequestHeaderBytes > static_cast<size_t>(longestRequest) * 4) return false;
    XChangeProperty(display, request.requestor, property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()),
                    static_cast<int>(text.size()));
    return true;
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
  connection.Serve();
  const Window owner = XGetSelectionOwner(connection.display, connection.clipboard);
  if (owner == None) return "";
  if (owner == connection.window) return connection.ownText.value_or("");
  const std::optional<Atom> target = connection.TextTarget(serve);
  if (!target || connection.Ask(*target, serve) != true) return "";
  // A long text would come in pieces (INCR), which is not taken.
  const Property text = connection.TakeAnswer();
  if (text.type != *target) return "";
  return *target == XA_STRING ? AnsiToUtf8(text.Bytes()) : std::string(text.Bytes());
}

bool X11Clipboard::SetText(std::string_view utf8) {
  Connection& connection = *connection_;
  connection.Serve();
  XSetSelectionOwner(connection.display, connection.clipboard, connection.window, CurrentTime);
  if (XGetSelectionOwner(connection.display, connection.clipboard) != connection.window) {
    return false;
  }
  connection.ownText = std::string(utf8);
  return true;
}

void X11Clipboard::Serve() {
  connection_->Serve();
}

bool X11Clipboard::HasText() const {
  return connection_->ownText.has_value();
}

void X11Clipboard::WaitBesideSdl(SDL_Window* window, int milliseconds) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    SDL_WaitEventTimeout(nullptr, milliseconds);
    return;
  }
  // What the X library has read already would not show on the socket, and what SDL has asked may
  // still wait in the library's buffer.
  SDL_PumpEvents();
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
  XFlush(info.info.x11.display);
  connection_->Serve();
  pollfd connections[] = {
      {.fd = ConnectionNumber(info.info.x11.display), .events = POLLIN, .revents = 0},
      {.fd = ConnectionNumber(connection_->display), .events = POLLIN, .revents = 0}};
  poll(connections, std::size(connections), milliseconds);
  connection_->Serve();
}

}  // namespace zem::x11
