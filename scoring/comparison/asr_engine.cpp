/*
 * Each initializer lands in the AsrEngine field at the same position.
 */
#include "asr_engine.h"

namespace quillo::scoring {

AsrEngine linkedAsrEngine() {
  return {Asr_SetSystemDir, Asr_SysInit, Asr_LineInit, Asr_RecognizeX, Asr_LineRelease, Asr_SysRelease};
}

}  // namespace quillo::scoring
