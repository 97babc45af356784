#pragma once
#include <functional>

namespace quillaro {
class Host;

// Asks "确定退出程序吗？". On OK calls quit (which ends the program with exit
// code 0) and returns true; on Cancel returns false and nothing changes.
bool ConfirmExit(Host& host, const std::function<void()>& quit);
}  // namespace quillaro
