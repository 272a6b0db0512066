/*
 * Lets the platform's enumerating and drawing functions call procedures that a program names by
 * far address. Each adapter wraps the procedure in a lambda, which copies host structures into far
 * memory where needed and sends the arguments through CallBack as 16-bit words. The result comes
 * back as a signed 16-bit number. GrayString and Escape also decide whether their untyped address
 * is text, bytes or a procedure. The zem:: prefix on the inner calls matters: without it, name
 * lookup would find the adapters of this namespace first.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/base/constants.h"
#include "platform/base/far_buffer.h"
#include "platform/base/far_procedure.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/font.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/printer.h"
#include "platform/user/drawing.h"
#include "platform/user/window.h"
#include "winapi/adapters.h"

namespace zem::winapi {
namespace {

/// The words of a callback's arguments. As everywhere, an int stands for 16 bits.
struct ArgumentWords {
  // Filled in the order of the arguments, with a long as high word then low word: 0x12345678
  // becomes 0x1234, 0x5678. CallWithWords reads longs in the same order. The C++ type of an
  // argument picks the overload and thus its width, so passing an int where the procedure expects
  // a long would shift all later words.
  std::vector<uint16_t> words;

  void Add(int word) { words.push_back(static_cast<uint16_t>(word)); }
  void Add(uint32_t value) { words.insert(words.end(), {HighWord(value), LowWord(value)}); }
  void Add(const FarBuffer& buffer) { Add(buffer.Address()); }

  template <typename Tag>
  void Add(Handle<Tag> handle) {
    words.push_back(handle.value);
  }
};

template <typename... Arguments>
int16_t CallBack(FarAddress procedure, const Arguments&... arguments) {
  ArgumentWords all;
  (all.Add(arguments), ...);
  // The cast keeps the low 16 bits with their sign, so 0xFFFF comes back as -1.
  return static_cast<int16_t>(CallFarProcedure(procedure, all.words));
}

WindowVisitor VisitorOf(FarAddress procedure) {
  // The address is captured by value, so the visitor stays valid after VisitorOf has returned.
  return [procedure](WindowHandle window, uint32_t parameter) {
    return CallBack(procedure, window, parameter) != 0;
  };
}

template <typename T>
FarBuffer FarCopyOf(std::span<T> elements) {
  // An empty array needs an address too.
  FarBuffer copy(static_cast<uint32_t>(std::max(elements.size_bytes(), sizeof(T))));
  // If the far memory could not be had, the empty buffer is returned as it is, and a caller can
  // test it.
  if (copy && !elements.empty()) {
    std::memcpy(copy.Bytes().data(), elements.data(), elements.size_bytes());
  }
  return copy;
}

/// With a count of 0 or less, up to its zero.
std::optional<std::string_view> TextToGray(FarAddress address, int count) {
  if (count <= 0) return CheckedText(address);
  const auto bytes = CheckedBytes(address, count);
  return bytes ? std::optional(AsText(*bytes)) : std::nullopt;
}

}  // namespace

bool EnumWindows(FarAddress procedure, uint32_t parameter) {
  return zem::EnumWindows(VisitorOf(procedure), parameter);
}

bool EnumChildWindows(WindowHandle parent, FarAddress procedure, uint32_t parameter) {
  return zem::EnumChildWindows(parent, VisitorOf(procedure), parameter);
}

bool EnumTaskWindows(uint16_t task, FarAddress procedure, uint32_t parameter) {
  return zem::EnumTaskWindows(task, VisitorOf(procedure), parameter);
}

int EnumProps(WindowHandle window, FarAddress procedure) {
  return zem::EnumProps(window, [&](WindowHandle, std::string_view name, uint16_t data) {
    return CallBack(procedure, window, FarBuffer::OfText(name), int{data});
  });
}

int EnumFonts(DcHandle dc, std::string_view faceName, FarAddress procedure, uint32_t parameter) {
  const auto visit = [&](const LogFont& font, const TextMetrics& metrics, int type) {
    // The far copies are temporaries that live until CallBack has returned, so the procedure must
    // not keep their addresses.
    return CallBack(procedure, FarBuffer::Of(font), FarBuffer::Of(metrics), type, parameter);
  };
  return zem::EnumFonts(dc, faceName, visit);
}

int EnumObjects(DcHandle dc, int kind, FarAddress procedure, uint32_t parameter) {
  return zem::EnumObjects(dc, kind, [&](std::span<const uint8_t> object) {
    return CallBack(procedure, FarCopyOf(object), parameter);
  });
}

bool EnumMetaFile(DcHandle dc, MetafileHandle metafile, FarAddress procedure, uint32_t parameter) {
  const auto visit = [&](std::span<GdiHandle> objects, std::span<const uint8_t> record) {
    // The table has a name because it must outlive the call and be read back, while the record's
    // copy may go as soon as the procedure returns. Without a table the procedure is not called
    // and the visit gives false.
    const FarBuffer table = FarCopyOf(objects);
    const int count = static_cast<int>(objects.size());
    const bool goesOn =
        table && CallBack(procedure, dc, table, FarCopyOf(record), count, parameter);
    // The procedure may have played a record that makes or deletes an object.
    for (int i = 0; table && i < count; ++i) {
      // Copying back happens whatever the procedure returned, and brings its changes into the
      // caller's own handles.
      objects[i] = ReadFar<GdiHandle>(table.Address() + i * sizeof(GdiHandle));
    }
    return goesOn;
  };
  return zem::EnumMetaFile(dc, metafile, visit);
}

void LineDDA(int x1, int y1, int x2, int y2, FarAddress procedure, uint32_t parameter) {
  zem::LineDDA(x1, y1, x2, y2, [&](int x, int y) { CallBack(procedure, x, y, parameter); });
}

bool GrayString(DcHandle dc, BrushHandle brush, FarAddress procedure, uint32_t data, int count,
                int x, int y, int width, int height) {
  const std::optional<std::string_view> text = TextToGray(data, count);
  // Without a procedure the data has to be readable text, and the call fails if it is not.
  if (procedure == 0) return text && zem::GrayString(dc, brush, {}, *text, x, y, width, height);

  // The data is the procedure's affair, and need be no text.
  if (count == 0 && text) count = static_cast<int>(text->size());
  const auto output = [&](DcHandle stencil) { return CallBack(procedure, stencil, data, count); };
  return zem::GrayString(dc, brush, output, text.value_or(""), x, y, width, height);
}

int Escape(DcHandle dc, int escape, int inputSize, FarAddress input, std::span<uint8_t> output) {
  if (escape == SETABORTPROC) {
    constexpr int kNoError = 0;
    // The input is a procedure here and not a buffer, so it skips the size check below. The
    // captures are copies because the lambda may be kept beyond this call. An input of 0 makes it
    // answer true without calling anything.
    return SetAbortProcedure(dc, [=] { return input == 0 || CallBack(input, dc, kNoError) != 0; });
  }
  const std::span<const uint8_t> bytes(FarBytes(input), BytesLeftInBlock(input));
  // An inputSize of 10 with 4 bytes left in the block is refused. std::cmp_greater compares by
  // value, so a negative size does not turn into a huge unsigned one; it goes on to zem::Escape.
  // An input of 0 is not refused either.
  const bool isBad = input != 0 && (bytes.empty() || std::cmp_greater(inputSize, bytes.size()));
  return isBad ? SP_ERROR : zem::Escape(dc, escape, inputSize, bytes, output);
}

}  // namespace zem::winapi
