#pragma once
// jieguo.a: the won count of each prize slot, section "zjjg", keys "j1".."j8".
// Every call goes to the file; nothing is cached.
#include <QString>

#include "store/ProgramFiles.h"

namespace quillaro {

class ResultsStore {
public:
    explicit ResultsStore(const ProgramFiles& files);

    // The stored text of slot 1..8, empty when the file or key is missing
    // (and for a slot outside 1..8).
    QString ReadWonCount(int slot) const;
    // Stores text as the won count of slot 1..8. Returns whether the file was
    // written; false for a slot outside 1..8.
    bool WriteWonCount(int slot, const QString& text) const;
    // Writes "0" to j1, j2, ... j8 in this order, going on after a failure.
    // Returns whether all eight writes succeeded.
    bool ClearWonCounts() const;

private:
    ProgramFiles files_;
};

}  // namespace quillaro
