#pragma once
// jieguo.a: the won count of each prize slot, section "zjjg", keys "j1".."j8".
// Every call goes to the file; nothing is cached.
#include <QString>
#include <array>
#include <functional>

#include "core/store/ProgramFiles.h"
#include "core/store/WriteResult.h"

namespace quillaro {

class ResultsStore {
public:
    explicit ResultsStore(const ProgramFiles& files);

    // The stored text of slot 1..8, empty when the file or key is missing
    // (and for a slot outside 1..8).
    QString ReadWonCount(int slot) const;
    // All eight from one reading of the file, slot 1 at index 0. When
    // readable is given it tells whether the file could be read (a missing
    // file can: it holds no counts).
    std::array<QString, 8> ReadWonCounts(bool* readable = nullptr) const;
    // Stores text as the won count of slot 1..8; fails for a slot outside 1..8.
    WriteResult WriteWonCount(int slot, const QString& text) const;
    // Reads the count of slot 1..8 and stores transform(count) in one
    // reading and one replacement of the file.
    WriteResult UpdateWonCount(int slot, const std::function<QString(const QString&)>& transform) const;
    // Writes "0" to j1, j2, ... j8 in this order, replacing the file once.
    WriteResult ClearWonCounts() const;

private:
    ProgramFiles files_;
};

}  // namespace quillaro
