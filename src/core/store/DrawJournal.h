#pragma once
// 抽奖记录.csv: one line for every landing, rehearsal landing, undo and
// clearing, so that every prize handed out can be accounted for. The file is
// UTF-8 with a byte-order mark and CR LF line ends, a header line and then
// nine fields a line, quoted as CSV requires:
//
//   时间,序号,类型,奖项,奖品名称,方式,剩余,累计,撤销序号
//
// It is only ever appended to: each line goes out whole in one write and is
// synced to the disk before the append returns. A line without its CR LF
// (cut by a power failure) is skipped when the file is read; the next append
// starts a fresh line first. A text field that a spreadsheet would take for
// a formula (it begins with =, +, -, @ or a tab) is written with a ' before
// it, as is one that begins with ', and read back without it.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "core/store/ProgramFiles.h"
#include "core/store/WriteResult.h"

namespace quillaro {

enum class JournalKind { Win, Rehearsal, Undo, Clear };

// The nine columns, as the header line names them.
inline constexpr int kJournalColumnCount = 9;
inline constexpr std::array<const char16_t*, kJournalColumnCount> kJournalColumns{
    u"时间", u"序号", u"类型", u"奖项", u"奖品名称", u"方式", u"剩余", u"累计", u"撤销序号"};

// One line of the journal. Numbers that are written only when they apply
// are 0 when they do not (slot of a clearing, the undone line).
struct JournalEntry {
    QString time;          // yyyy-MM-dd HH:mm:ss.zzz, local time
    qint64 serial = 0;     // 1, 2, 3 ... over the life of the file
    JournalKind kind = JournalKind::Win;
    int slot = 0;          // 1..8; 0 for a clearing
    QString prizeName;     // empty when the slot has none
    QString mode;          // kJournalByQuantity or kJournalByProbability
    QString left;          // units of the slot left in the box (quantity mode), else empty
    QString total;         // the slot's won count after the event; a clearing: "j1=…;…;j8=…" before it
    qint64 undoes = 0;     // on an undo line: the serial of the landing it undoes

    bool operator==(const JournalEntry&) const = default;
};

inline const QString kJournalByQuantity = QStringLiteral("按奖品数量");
inline const QString kJournalByProbability = QStringLiteral("按概率");

// The text of a kind as it stands in the file ("中奖", "演练", "撤销", "清空").
QString JournalKindText(JournalKind kind);

// Per prize slot: landings, undone landings, what stands (landings minus
// undos) and rehearsal landings, over the lines counted.
struct JournalTotals {
    std::array<qint64, 8> wins{};
    std::array<qint64, 8> undos{};
    std::array<qint64, 8> rehearsals{};
    qint64 stands(int slot) const { return wins[slot - 1] - undos[slot - 1]; }
};
// Counts entry into totals (a clearing counts nowhere).
void AddToTotals(JournalTotals& totals, const JournalEntry& entry);

// What reading the journal gave.
struct JournalContents {
    std::vector<JournalEntry> entries;  // the whole lines, in file order
    qint64 skipped = 0;                 // lines that were cut or are no journal line
    bool readable = true;               // false: the file is there but cannot be read
    QString reason;                     // why not, for the operator
};

// The landing that "撤销上次中奖" takes back: the most recent 中奖 line after
// the last 清空 that no 撤销 line names yet.
std::optional<JournalEntry> LastUndoableWin(const std::vector<JournalEntry>& entries);

// Where a whole line lies in the file: its first byte and its length
// without the line end.
struct JournalLineSpan {
    qint64 offset = 0;
    qint32 length = 0;
};

// What reading the journal through from its start found.
struct JournalScan {
    qint64 lines = 0;        // whole lines
    qint64 skipped = 0;      // lines that were cut or are no journal line
    bool readable = true;    // false: the file is there but cannot be read
    QString reason;          // why not, for the operator
};

// The landing an undo would take back, found from the end of the journal.
struct UndoableLanding {
    std::optional<JournalEntry> landing;  // none: nothing to take back
    bool readable = true;                 // false: the journal cannot be read
    QString reason;                       // why not, for the operator
};

class DrawJournal {
public:
    // The largest serial a line may have: a line with a larger one is a
    // hand edit, and a journal whose last line has this one takes no more.
    static constexpr qint64 kMaxSerial = std::numeric_limits<qint64>::max();

    // The journal is read whole only up to this size; a larger file is
    // still appended to, and its window says it is too large to show.
    static constexpr qint64 kMaxReadBytes = qint64(512) * 1024 * 1024;

    explicit DrawJournal(const ProgramFiles& files);

    const QString& path() const { return path_; }

    // Gives entry the next serial, writes it as one line and syncs it. A
    // missing file is created with the byte-order mark and the header.
    WriteResult append(JournalEntry& entry) const;

    // The whole lines of the file; a missing file has none.
    JournalContents read() const;

    // The serial the next line gets: one more than the last whole line's,
    // found from the end of the file without reading all of it.
    qint64 nextSerial() const;

    // Calls visit with each whole line, the last first, until it returns
    // false; reads only as much of the file as that takes. False (with the
    // reason) when the file is there but cannot be read; a missing file has
    // no lines.
    bool readBackward(const std::function<bool(JournalEntry&&)>& visit, QString* reason = nullptr) const;

    // Calls visit with each whole line and where it lies, the first first,
    // reading the file in pieces: memory stays small whatever its size.
    JournalScan readForward(const std::function<void(const JournalEntry&, const JournalLineSpan&)>& visit) const;

    // LastUndoableWin of the file, read from its end only as far as needed.
    UndoableLanding lastUndoableWin() const;

    // The byte-order mark, the header and its CR LF.
    static QByteArray fileStart();
    // One line with its CR LF.
    static QByteArray format(const JournalEntry& entry);
    // One line without its line end; nothing when it is no journal line.
    static std::optional<JournalEntry> parseLine(QByteArrayView line);
    // A whole file's bytes.
    static JournalContents parse(QByteArrayView bytes);

private:
    QString path_;
};

}  // namespace quillaro
