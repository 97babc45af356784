#pragma once
// One libpq connection used against a deadline: connecting, and each query,
// wait on the connection's socket with poll() and never past the deadline of
// the call they belong to. A connection that times out or breaks is closed;
// the next call opens a new one. Only in builds with libpq.
#include <QByteArray>
#include <QString>
#include <chrono>
#include <optional>
#include <vector>

struct pg_conn;

namespace quillaro {

// libpq's words on one line: its lines joined, runs of spaces made one.
QString OneLine(const char* text);

// A query parameter, sent as text; nullopt is SQL NULL.
struct PgParam {
    std::optional<QByteArray> text;

    PgParam(std::nullptr_t) {}
    PgParam(const QString& s) : text(s.toUtf8()) {}
    PgParam(const char* s) : text(QByteArray(s)) {}
    PgParam(qint64 n) : text(QByteArray::number(n)) {}
    PgParam(int n) : text(QByteArray::number(n)) {}
    PgParam(std::optional<qint64> n) {
        if (n)
            text = QByteArray::number(*n);
    }
};

// A query's answer: its rows as text (nullopt for NULL), or why there is none.
struct PgRows {
    bool ok = false;
    QString error;        // one line
    QByteArray sqlState;  // the server's error code, when it gave one
    std::vector<std::vector<std::optional<QString>>> rows;

    qsizetype size() const { return static_cast<qsizetype>(rows.size()); }
    QString text(size_t row, size_t column) const { return rows.at(row).at(column).value_or(QString()); }
    qint64 number(size_t row, size_t column) const { return text(row, column).toLongLong(); }
    bool isNull(size_t row, size_t column) const { return !rows.at(row).at(column).has_value(); }
};

class PgSession {
public:
    PgSession(QByteArray conninfo, std::chrono::milliseconds timeout);
    ~PgSession();
    PgSession(const PgSession&) = delete;
    PgSession& operator=(const PgSession&) = delete;

    // Starts a call: everything until the next beginCall() must end within
    // the timeout from now.
    void beginCall();
    // Opens the connection when none is open. Empty when open, else why not.
    QString open();
    bool connected() const;
    // Closes the connection (the server rolls back a transaction left open).
    void drop();

    // One statement with its parameters ($1, $2 …), never reconnecting.
    PgRows exec(const char* sql, const std::vector<PgParam>& params = {});
    // Several statements without parameters (a fixed script), one round trip.
    PgRows script(const QByteArray& sql);
    // Sends sql and closes the connection without waiting for its answer.
    void sendAndDrop(const char* sql);

    // kSharedNoAnswer with the timeout's seconds.
    QString noAnswer() const;

private:
    PgRows collect();
    PgRows fail(const QString& reason);
    bool waitSocket(bool read, bool write);
    bool flush();

    QByteArray conninfo_;
    std::chrono::milliseconds timeout_;
    std::chrono::steady_clock::time_point deadline_;
    pg_conn* conn_ = nullptr;
    QString lastError_;
};

}  // namespace quillaro
