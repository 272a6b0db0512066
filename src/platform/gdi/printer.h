#pragma once

// The printer: A4 at 300 dots an inch, in colour. CreateDC makes its DC. Each job becomes a PDF
// file in the current directory, named after the document and never replacing a file.

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "platform/base/handles.h"

namespace zem {

/// STARTDOC (with the document's name as input), NEWFRAME, NEXTBAND, ENDDOC, ABORTDOC and the
/// questions about the page. The input is cut to `inputSize` only where it is a text. Returns a
/// positive number for success, 0 for an escape that the device lacks, and SP_ERROR for failure.
int Escape(DcHandle dc, int escape, int inputSize = 0, std::span<const uint8_t> input = {},
           std::span<uint8_t> output = {});

/// The SETABORTPROC escape. The procedure is asked before each page goes into the document, and
/// drops the job by answering false; that escape then gives SP_APPABORT. Returns as Escape does.
int SetAbortProcedure(DcHandle dc, std::function<bool()> goesOn);

/// Keeps a copy of a port's settings; no bytes delete them and give -1. Returns the bytes kept.
int SetEnvironment(std::string_view port, std::span<const uint8_t> settings);
/// Returns the bytes copied, or with an empty buffer the bytes that there are.
int GetEnvironment(std::string_view port, std::span<uint8_t> buffer);

}  // namespace zem
