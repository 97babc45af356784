#pragma once
// Puts the calling thread behind the user-interface thread whenever both
// want the processor (the picture decoding's workers). The call is the
// operating system's own: ThreadPriorityPosix.cpp (setpriority on the
// thread's id) and ThreadPriorityWindows.cpp (SetThreadPriority).
namespace quillaro {

// True when the priority was lowered.
bool LowerThisThreadsPriority();

}  // namespace quillaro
