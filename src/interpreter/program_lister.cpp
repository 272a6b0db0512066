#include "interpreter/program_lister.h"

#include "common/error.h"
#include "core/run_environment.h"
#include "interpreter/print_job.h"
#include "platform/base/ansi_text.h"
#include "program/listing_writer.h"
#include "program/program_store.h"
#include "runtime/channels.h"
#include "runtime/file_name.h"
#include "runtime/print.h"

namespace zem {
namespace {

constexpr DeviceCode kPrintChannel = DeviceCode::Lpt1;
constexpr std::string_view kFormFeed = "\f";

/// CON: or LPTn:, where any digit counts round the four ports. Every other name is a file's.
DeviceCode ListingDeviceOf(std::string_view name) {
  constexpr int kPortCount = 4;
  if (StartsWithIgnoringCase(name, "CON:")) return DeviceCode::Console;
  const bool isPort =
      StartsWithIgnoringCase(name, "LPT") && name.size() > 4 && IsDigit(name[3]) && name[4] == ':';
  if (!isPort) return DeviceCode::None;
  const int port = (name[3] - '1' + kPortCount) % kPortCount;
  return static_cast<DeviceCode>(static_cast<int>(DeviceCode::Lpt1) - port);
}

/// A device for the length of one listing; a port is closed afterwards.
class ListChannel {
 public:
  explicit ListChannel(DeviceCode device) : device_(device) {}
  ListChannel(const ListChannel&) = delete;
  ~ListChannel() { CloseDevicePort(device_); }

  void Write(std::string_view text) const {
    if (IsPort(device_)) return WriteToDevice(device_, text);
    gCurrentChannel = &gConsoleChannel;
    PrintText(text);
  }

 private:
  DeviceCode device_;
};

void ListToDevice(DeviceCode device, int first, int end, ListingStyle style) {
  const bool hasPages = style == ListingStyle::Printed && device == kPrintChannel;
  const ListChannel channel(device);
  int linesOnPage = 0;
  for (const std::string& line : ListingLines(first, end, style)) {
    if (gRunEnvironment->IsBreakKeyDown()) break;
    channel.Write(line + "\r\n");
    if (hasPages && ++linesOnPage == gPrintSettings.pageLength) {
      channel.Write(kFormFeed);
      linesOnPage = 0;
    }
  }
  // A page that is full has had its form feed already; another would be an empty sheet.
  if (hasPages && gPrintSettings.finalFormFeed && linesOnPage != 0) channel.Write(kFormFeed);
}

void ListToPrinter(int first, int end) {
  if (gPrintSettings.throughDriver) {
    PrintAsJob(ListingLines(first, end, ListingStyle::Printed));
  } else {
    ListToDevice(kPrintChannel, first, end, ListingStyle::Printed);
  }
}

// LIST name, LLIST name. Without a name, LIST goes to the console and LLIST to the printer.
template <ListingStyle kStyle>
void ListProgramTo(Cursors& cursors) {
  const std::string name = PopProgramFileName(cursors);
  if (name.empty() && kStyle == ListingStyle::Printed) return ListToPrinter(0, LineCount());
  const DeviceCode device = name.empty() ? DeviceCode::Console : ListingDeviceOf(name);
  if (device == DeviceCode::None) return RaiseErrnoError(ListAllToFile(name, kStyle));
  ListToDevice(device, 0, LineCount(), kStyle);
}

}  // namespace

void PrintLines(int first, int end) {
  try {
    ListToPrinter(first, end);
  } catch (const RaisedError& error) {
    ThrowRunError(error.code);
  }
}

void InstallListStatements(HandlerTable& table) {
  table.Add(TK_LIST, ListProgramTo<ListingStyle::Plain>);
  table.Add(TK_LLIST, ListProgramTo<ListingStyle::Printed>);
}

}  // namespace zem
