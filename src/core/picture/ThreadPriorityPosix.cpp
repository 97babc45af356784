// ThreadPriority on Linux: a thread has a nice value of its own, set through
// its thread id (Qt's thread priorities do nothing for ordinary threads).
#include "core/picture/ThreadPriority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace quillaro {

bool LowerThisThreadsPriority() { return setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 5) == 0; }

}  // namespace quillaro
