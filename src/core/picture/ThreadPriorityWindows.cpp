// ThreadPriority on Windows: one step below normal.
#include "core/picture/ThreadPriority.h"

#include <windows.h>

namespace quillaro {

bool LowerThisThreadsPriority() { return SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL) != 0; }

}  // namespace quillaro
