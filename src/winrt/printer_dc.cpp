#include "winrt/printer_dc.h"

#include "platform/base/far_buffer.h"
#include "platform/gdi/dc.h"
#include "platform/kernel/profile.h"

namespace zem {

// The entry reads "device,driver,port".
DcHandle PrinterDC() {
  constexpr int kDeviceTextBytes = 80;
  const FarBuffer buffer(kDeviceTextBytes);
  GetProfileString("windows", "device", ",,,", buffer.Address(), kDeviceTextBytes);
  const std::string_view entry = buffer.Text();
  const size_t first = entry.find(',');
  const size_t second = entry.find(',', first + 1);
  if (second == std::string_view::npos) return {};
  return CreateDC(entry.substr(first + 1, second - first - 1), entry.substr(0, first),
                  entry.substr(second + 1));
}

}  // namespace zem
