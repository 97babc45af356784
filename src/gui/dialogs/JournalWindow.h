#pragma once
// The journal window ("抽奖记录"): every line of 抽奖记录.csv, newest first,
// under the totals of each prize, and "导出…" to save a copy of the journal
// wherever the organiser chooses. The table reads the lines it shows through
// a model, so a journal of a million lines opens at once.
#include <QAbstractTableModel>
#include <QCache>
#include <QFile>
#include <vector>

#include "core/store/DrawJournal.h"
#include "gui/dialogs/DesignDialog.h"

class QLabel;
class QPushButton;
class QTableView;
class QTableWidget;

namespace quillaro {

// The journal's lines as table rows, the newest on top; columns as in the
// file. The model keeps only where each line lies and reads the rows shown
// from the file, so a journal of a million lines takes a few megabytes.
class JournalModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit JournalModel(QObject* parent = nullptr);

    // The lines of the file at path, where readForward found them.
    void setLines(const QString& path, std::vector<JournalLineSpan> lines);
    // The line shown in row (0 = the newest), read from the file.
    JournalEntry entryAt(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<JournalLineSpan> lines_;
    mutable QFile file_;
    mutable QCache<int, JournalEntry> rows_{2000};
};

class JournalWindow : public DesignDialog {
    Q_OBJECT
public:
    explicit JournalWindow(MainWindow& window);

    // Reads the journal again and shows it.
    void reload();
    // "导出…": asks where, then writes the header and every whole line there.
    void exportClicked();

    QTableView* table() const { return table_; }
    JournalModel* model() const { return model_; }
    QTableWidget* totals() const { return totals_; }
    QLabel* status() const { return status_; }
    QPushButton* exportButton() const { return export_; }

private:
    MainWindow& window_;
    QTableWidget* totals_ = nullptr;
    QTableView* table_ = nullptr;
    JournalModel* model_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* export_ = nullptr;
};

// Opens the journal window, modal over the main window.
void OpenJournalWindow(MainWindow& window);

}  // namespace quillaro
