#pragma once
// Memory figures of this process from /proc/self/status.
#include <fstream>
#include <string>

namespace quillaro::test {

// A field in kB, e.g. "VmHWM" (peak resident set) or "VmSize"; 0 if absent.
inline double ProcStatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(field) + ":";
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stod(line.substr(prefix.size()));
    return 0;
}

}  // namespace quillaro::test
