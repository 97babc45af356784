/*
 * Shows the draw journal in a modal dialog: a grid of totals, four rows by eight prizes, above a
 * virtual table of every journal line with the newest first, plus an export button. reload scans
 * the file once forward. It sums the totals, records where each line lies, then hands those spans
 * and the file path to JournalModel. The model seeks to and parses a line only when the view asks
 * for its row, caching up to 2000 parsed rows. reload runs at construction and again on each
 * journalChanged signal from the draw model. Export reads the journal whole and writes a
 * re-formatted copy atomically.
 */
#include "gui/dialogs/JournalWindow.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

#include "core/draw/DrawRecords.h"
#include "core/store/PrizeNames.h"
#include "core/store/ResultsStore.h"
#include "core/store/SafeFile.h"
#include "gui/stage/SaveNotice.h"
#include "gui/stage/AppContext.h"
#include "gui/stage/MainWindow.h"
#include "gui/widgets/DesignFont.h"

namespace quillaro {

namespace {

constexpr int kColumnCount = kJournalColumnCount;
// Starting pixel widths of the journal columns, in column order; the user can still drag them, and
// the last column stretches to fill.
const int kColumnWidths[kColumnCount] = {170, 60, 50, 50, 120, 80, 50, 260, 70};
// Row labels of the totals grid, in the same order as the values array built in reload: wins,
// undos, stands, rehearsals.
const char16_t* const kTotalRows[] = {u"中奖", u"撤销", u"实中", u"演练"};

}  // namespace

JournalModel::JournalModel(QObject* parent) : QAbstractTableModel(parent) {}

void JournalModel::setLines(const QString& path, std::vector<JournalLineSpan> lines) {
    // The reset brackets the swap, so views drop every row before the count changes. The cache is
    // cleared because rows count from the newest line: once new lines are appended, row 0 names a
    // different line. Closing the file makes the next entryAt reopen it under the new path.
    beginResetModel();
    lines_ = std::move(lines);
    rows_.clear();
    file_.close();
    file_.setFileName(path);
    endResetModel();
}

JournalEntry JournalModel::entryAt(int row) const {
    if (row < 0 || static_cast<size_t>(row) >= lines_.size())
        return {};
    // Rows already parsed come from the cache, which holds at most 2000 entries and evicts the
    // least recently used ones.
    if (const JournalEntry* cached = rows_.object(row))
        return *cached;
    // Spans are stored oldest first, so the row counts back from the end: with 3 spans, row 0
    // reads lines_[2] and row 2 reads lines_[0].
    const JournalLineSpan& span = lines_[lines_.size() - 1 - static_cast<size_t>(row)];
    // The file is opened lazily and kept open. A failed open returns an empty entry without
    // caching it, so the next request tries again.
    if (!file_.isOpen() && !file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    // A failed seek or an unparsable line leaves this default entry. It is cached like a good one
    // and shows as a blank row until the next setLines.
    JournalEntry entry;
    if (file_.seek(span.offset)) {
        const QByteArray line = file_.read(span.length);
        if (std::optional<JournalEntry> parsed = DrawJournal::parseLine(line))
            entry = std::move(*parsed);
    }
    rows_.insert(row, new JournalEntry(entry));
    return entry;
}

int JournalModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

int JournalModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant JournalModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    // The prize name and total columns keep the default alignment; every other column is centred.
    if (role == Qt::TextAlignmentRole)
        return index.column() == 4 || index.column() == 7 ? QVariant() : QVariant(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    // Every cell calls entryAt, so the cells of one row share one cached parse.
    const JournalEntry e = entryAt(index.row());
    switch (index.column()) {
    case 0:
        return e.time;
    case 1:
        return QString::number(e.serial);
    case 2:
        return JournalKindText(e.kind);
    case 3:
        // Slot 0 shows as an empty cell rather than "0".
        return e.slot ? QString::number(e.slot) : QString();
    case 4:
        return e.prizeName;
    case 5:
        return e.mode;
    case 6:
        return e.left;
    case 7:
        return e.total;
    case 8:
        // The undoes value appears only on Undo lines.
        return e.kind == JournalKind::Undo ? QString::number(e.undoes) : QString();
    default:
        return {};
    }
}

QVariant JournalModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= kColumnCount)
        return {};
    return QString::fromUtf16(kJournalColumns[section]);
}

JournalWindow::JournalWindow(MainWindow& window)
    : DesignDialog(QStringLiteral("抽奖记录窗口"), kJournalCaption, QSize(980, 640),
                   window.context().host.windowArea(), &window),
      window_(window) {
    addLabel(this, QStringLiteral("标签_合计"), QStringLiteral("各奖项合计（整个记录）："), {8, 4, 400, 20});
    // Four rows by eight prize columns. The cells are created once here, and reload only changes
    // their text.
    totals_ = new QTableWidget(4, 8, this);
    totals_->setObjectName(QStringLiteral("表格_合计"));
    totals_->setGeometry(8, 26, 964, 126);
    totals_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    totals_->setSelectionMode(QAbstractItemView::NoSelection);
    totals_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    totals_->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Each prize's column under its name; its number, as the 奖项 column
    // of the lines gives it, when the pointer rests on it.
    const std::array<QString, 8> names = ReadPrizeNames(window_.context().files);
    for (int slot = 1; slot <= 8; ++slot) {
        auto* header = new QTableWidgetItem(PrizeTitle(slot, names[slot - 1]));
        header->setToolTip(QStringLiteral("奖项%1").arg(slot));
        totals_->setHorizontalHeaderItem(slot - 1, header);
    }
    for (int row = 0; row < 4; ++row) {
        totals_->setVerticalHeaderItem(row, new QTableWidgetItem(QString::fromUtf16(kTotalRows[row])));
        for (int slot = 1; slot <= 8; ++slot) {
            // Starting zeros, overwritten by the reload call at the end of the constructor.
            auto* item = new QTableWidgetItem(QStringLiteral("0"));
            item->setTextAlignment(Qt::AlignCenter);
            totals_->setItem(row, slot - 1, item);
        }
    }

    model_ = new JournalModel(this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("表格_记录"));
    table_->setGeometry(8, 160, 964, 428);
    table_->setModel(model_);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    // Fixed sizes: nothing measures a hundred thousand rows to lay them out.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Each row is one text line tall plus 6 pixels.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table_->horizontalHeader()->setStretchLastSection(true);
    for (int column = 0; column < kColumnCount; ++column)
        table_->setColumnWidth(column, kColumnWidths[column]);

    status_ = addLabel(this, QStringLiteral("标签_状态"), QString(), {8, 598, 760, 32});
    export_ = addButton(this, QStringLiteral("按钮_导出"), QStringLiteral("导出…"), {860, 598, 112, 32});
    export_->setFont(DesignFont(QStringLiteral("宋体"), 16, false));
    connect(export_, &QPushButton::clicked, this, &JournalWindow::exportClicked);

    // Fills the totals, status and model before the signal is connected. The connection uses this
    // window as its context, so it ends when the dialog is destroyed.
    reload();
    // A draw that lands under the open window (an automatic stop) shows at once.
    connect(&window_.context().draw, &DrawModel::journalChanged, this, &JournalWindow::reload);
}

void JournalWindow::reload() {
    const DrawJournal journal(window_.context().files);
    JournalTotals totals;
    std::vector<JournalLineSpan> lines;
    // One forward pass sums every entry into the totals and records each line's span, oldest
    // first; JournalModel reverses that order for display.
    const JournalScan contents = journal.readForward([&](const JournalEntry& entry, const JournalLineSpan& span) {
        AddToTotals(totals, entry);
        lines.push_back(span);
    });
    for (int slot = 1; slot <= 8; ++slot) {
        // One prize's four values, in kTotalRows order.
        const qint64 values[4] = {totals.wins[slot - 1], totals.undos[slot - 1], totals.stands(slot),
                                  totals.rehearsals[slot - 1]};
        for (int row = 0; row < 4; ++row)
            totals_->item(row, slot - 1)->setText(QString::number(values[row]));
    }
    QString status;
    // The status begins with either the reason the journal could not be read or its line count; a
    // count of skipped lines is appended in both cases.
    if (!contents.readable)
        status = kJournalUnreadableMessage.arg(contents.reason);
    else
        status = kJournalLinesMessage.arg(contents.lines);
    if (contents.skipped > 0)
        status += kJournalSkippedMessage.arg(contents.skipped);
    // Where jieguo.a and the journal disagree, each prize's two counts.
    const DrawRecords records(window_.context().files, window_.context().host);
    const CountsAgreement agreement =
        CompareCounts(records.journalCounts(), ResultsStore(window_.context().files).ReadWonCounts());
    // Count differences are added only when the journal was readable. The description's CRLF
    // breaks are swapped for the status separator.
    if (contents.readable && agreement.state != CountsAgreement::State::Agree)
        status += kJournalCountsDifferStatus.arg(records.describeDifference(agreement).replace(
            QStringLiteral("\r\n"), kJournalCountsDifferSeparator));
    status_->setText(status);
    // The tooltip carries the same text as the label.
    status_->setToolTip(status);
    // The model is reset last, with the path of the journal just scanned.
    model_->setLines(journal.path(), std::move(lines));
}

void JournalWindow::exportClicked() {
    AppContext& ctx = window_.context();
    // A dated copy in the documents folder, never the journal itself.
    const FileAnswer answer = ctx.host.saveFile(kJournalExportFilter, JournalExportSuggestion(ctx.host.localTime()));
    if (!answer.confirmed)
        return;
    // The journal itself is only ever appended to, never replaced.
    if (QFileInfo(answer.path).canonicalFilePath() == QFileInfo(ctx.files.journalFile()).canonicalFilePath() &&
        QFileInfo::exists(answer.path)) {
        ctx.host.messageBox(kJournalExportOntoItselfMessage, kOkOnly, QString());
        return;
    }
    // What the file holds now, whole lines only, oldest first.
    const JournalContents contents = DrawJournal(ctx.files).read();
    if (!contents.readable) {
        ctx.host.messageBox(WriteResult::failure(contents.reason).explained(kJournalNotExportedMessage), kOkOnly,
                            QString());
        return;
    }
    QByteArray bytes = DrawJournal::fileStart();
    // About 80 bytes per line are reserved up front; this is only a capacity hint.
    bytes.reserve(bytes.size() + static_cast<qsizetype>(contents.entries.size()) * 80);
    for (const JournalEntry& e : contents.entries)
        bytes += DrawJournal::format(e);
    // The file is written whole or not at all; a failure shows its reason and ends the export.
    if (const WriteResult written = WriteFileAtomically(answer.path, bytes); !written) {
        ctx.host.messageBox(written.explained(kJournalNotExportedMessage), kOkOnly, QString());
        return;
    }
    ctx.host.messageBox(kJournalExportedMessage, kOkOnly, QString());
}

void OpenJournalWindow(MainWindow& window) {
    // The dialog lives on the stack: exec blocks until it closes, and on return the window and its
    // journalChanged connection are destroyed.
    JournalWindow journal(window);
    journal.exec();
}

}  // namespace quillaro
