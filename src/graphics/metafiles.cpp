/*
 * Records drawing in a metafile and plays such files back. CREATEMETA makes the metafile's DC the
 * output DC, so what is drawn next is recorded until CLOSEMETA or another CREATEMETA completes the
 * file through EndRecording.
 */
#include "graphics/metafiles.h"

#include <utility>

#include "common/error.h"
#include "graphics/arguments.h"
#include "graphics/graphics_handlers.h"
#include "graphics/graphics_state.h"
#include "platform/gdi/metafile.h"
#include "strings/string_stack.h"

namespace zem::graphics {
namespace {

constinit DcHandle gMetafileDc;

void CreateMeta(Cursors& cursors) {
  const std::string fileName = PopStringArgument(cursors);
  if (!EndRecording()) RaiseError(ERR_METAFILE);
  gMetafileDc = CreateMetaFile(fileName);
  if (!gMetafileDc) RaiseError(ERR_METAFILE);
  gOutputDc = gMetafileDc;
}

void CloseMeta(Cursors&) {
  gOutputDc = gCurrentDc;
  if (!EndRecording()) RaiseError(ERR_METAFILE);
}

void PlayMeta(Cursors& cursors) {
  const MetafileHandle metafile = GetMetaFile(PopStringArgument(cursors));
  if (!metafile) RaiseError(ERR_METAFILE);
  const bool played = PlayMetaFile(gOutputDc, metafile);
  // Deleted before the result is looked at, because RaiseError leaves the function and the handle
  // would be lost.
  DeleteMetaFile(metafile);
  if (!played) RaiseError(ERR_METAFILE);
}

}  // namespace

bool EndRecording() {
  if (!gMetafileDc) return true;
  // The output must leave this DC before it is closed, or later statements would draw into a dead
  // handle.
  if (gOutputDc == gMetafileDc) gOutputDc = gCurrentDc;
  ReleaseOwnTools(gMetafileDc);
  return DeleteMetaFile(CloseMetaFile(std::exchange(gMetafileDc, {})));
}

void InstallMetafileHandlers(HandlerTable& table) {
  table.Add({{TK_CREATEMETA, CreateMeta}, {TK_CLOSEMETA, CloseMeta}, {TK_PLAYMETA, PlayMeta}});
}

}  // namespace zem::graphics
