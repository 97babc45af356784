/*
 * Drives one libpq connection without blocking. open() starts an asynchronous connect and steps it
 * with PQconnectPoll. exec() and script() send a query, and collect() flushes it and reads every
 * result. Each wait goes through waitSocket, which polls the socket only until deadline_. Calling
 * beginCall() first makes deadline_ cover that call alone; the constructor sets a first deadline
 * of its own. A timeout or a broken connection ends in drop(), and the reason stays in lastError_
 * for later calls that find no connection.
 */
#include "core/shared/PgSession.h"

#include <libpq-fe.h>
#include <poll.h>

#include <cerrno>

#include "core/text/Messages.h"

namespace quillaro {

namespace {

// Installed as the notice processor, so server notices are thrown away instead of being printed by
// libpq's default processor.
void IgnoreNotice(void*, const char*) {}

}  // namespace

// A null pointer gives an empty string. simplified() turns newlines and runs of whitespace into
// single spaces and trims the ends, so libpq's multi-line messages fit on one line.
QString OneLine(const char* text) { return QString::fromUtf8(text ? text : "").simplified(); }

// deadline_ starts at construction plus timeout, so a call made before any beginCall() is still
// bounded.
PgSession::PgSession(QByteArray conninfo, std::chrono::milliseconds timeout)
    : conninfo_(std::move(conninfo)), timeout_(timeout), deadline_(std::chrono::steady_clock::now() + timeout) {}

PgSession::~PgSession() { drop(); }

// Only moves the deadline; an open connection is kept.
void PgSession::beginCall() { deadline_ = std::chrono::steady_clock::now() + timeout_; }

// A connection that the server closed has a status other than OK and counts as not connected,
// although conn_ is held until drop().
bool PgSession::connected() const { return conn_ && PQstatus(conn_) == CONNECTION_OK; }

// Can be called when nothing is open. conn_ is null afterwards, which connected() and open() rely
// on.
void PgSession::drop() {
    if (conn_)
        PQfinish(conn_);
    conn_ = nullptr;
}

// Seconds as a decimal: 5000 ms gives "5" and 2500 ms gives "2.5".
QString PgSession::noAnswer() const { return kSharedNoAnswer.arg(QString::number(timeout_.count() / 1000.0)); }

// False when there is no socket, when the deadline has passed, or when poll fails with anything
// but an interruption. An interrupted poll is retried with the time still left.
bool PgSession::waitSocket(bool read, bool write) {
    const int socket = PQsocket(conn_);
    if (socket < 0)
        return false;
    for (;;) {
        // Rounding up keeps a sub-millisecond remainder from becoming a zero-timeout poll.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            return false;
        pollfd p{socket, static_cast<short>((read ? POLLIN : 0) | (write ? POLLOUT : 0)), 0};
        const int r = poll(&p, 1, static_cast<int>(left));
        // r == 0 is poll's own timeout; the next pass finds left <= 0 and gives up.
        if (r > 0)
            return true;
        if (r < 0 && errno != EINTR)
            return false;
    }
}

// A dead connection is freed before a new one is made. Connecting asynchronously lets every socket
// wait obey deadline_. After connecting, the connection is made non-blocking and the server's
// idle-in-transaction timeout is set.
QString PgSession::open() {
    if (connected())
        return {};
    drop();
    // The string is the "dbname" expanded; libpq names the program to the
    // server unless the string does.
    const char* keywords[] = {"dbname", "fallback_application_name", nullptr};
    const char* values[] = {conninfo_.constData(), "Quillaro", nullptr};
    // expand_dbname = 1 lets the "dbname" value be a whole connection string or URI. The call
    // returns before the connection is established.
    conn_ = PQconnectStartParams(keywords, values, 1);
    if (!conn_)
        return lastError_ = QStringLiteral("out of memory");
    if (PQstatus(conn_) == CONNECTION_BAD) {
        lastError_ = OneLine(PQerrorMessage(conn_));
        drop();
        return lastError_;
    }
    PQsetNoticeProcessor(conn_, IgnoreNotice, nullptr);
    // Starting as WRITING follows libpq's rule that the first PQconnectPoll comes after the socket
    // is writable.
    PostgresPollingStatusType status = PGRES_POLLING_WRITING;
    while (status != PGRES_POLLING_OK) {
        if (status == PGRES_POLLING_FAILED) {
            lastError_ = OneLine(PQerrorMessage(conn_));
            drop();
            return lastError_;
        }
        // A timeout here leaves the timeout message in lastError_, which exec() reports later
        // while there is no connection.
        if (!waitSocket(status == PGRES_POLLING_READING, status == PGRES_POLLING_WRITING)) {
            drop();
            return lastError_ = noAnswer();
        }
        status = PQconnectPoll(conn_);
    }
    // In non-blocking mode, sending and PQflush return instead of waiting on a full buffer, so
    // flush() can honour the deadline.
    if (PQsetnonblocking(conn_, 1) != 0) {
        lastError_ = OneLine(PQerrorMessage(conn_));
        drop();
        return lastError_;
    }
    // A station that vanishes inside a transaction must not hold the
    // campaign's prizes locked for the others: the server ends such a
    // session after the same time this side waits.
    const PgRows set = exec("SELECT set_config('idle_in_transaction_session_timeout', $1, false)",
                            {static_cast<qint64>(std::max<qint64>(timeout_.count(), 1))});
    // The setting is sent in milliseconds, kept at least 1 because 0 would switch the server's
    // timeout off. If the setting fails, the connection is closed, so open() never reports success
    // without it.
    if (!set.ok) {
        drop();
        return lastError_ = set.error;
    }
    return {};
}

// ok is false, and there are no rows and no sqlState.
PgRows PgSession::fail(const QString& reason) {
    PgRows out;
    out.error = reason;
    return out;
}

// Sends queued output until PQflush reports all sent (0). While it returns 1, the loop waits for
// either direction and reads input, since the server may answer while we still write. Returns
// false on a send error, a timeout or a read error.
bool PgSession::flush() {
    for (;;) {
        const int f = PQflush(conn_);
        if (f == 0)
            return true;
        if (f < 0)
            return false;
        if (!waitSocket(true, true) || !PQconsumeInput(conn_))
            return false;
    }
}

// With no connection the server is not touched, and the call fails with the last reason, or the
// timeout message if there is none. Parameters go as text with their types left to the server. A
// nullopt becomes a null pointer, which libpq sends as SQL NULL. Result format 0 asks for text.
PgRows PgSession::exec(const char* sql, const std::vector<PgParam>& params) {
    if (!connected())
        return fail(lastError_.isEmpty() ? noAnswer() : lastError_);
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const PgParam& p : params)
        values.push_back(p.text ? p.text->constData() : nullptr);
    if (!PQsendQueryParams(conn_, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr,
                           0))
        return fail(lastError_ = OneLine(PQerrorMessage(conn_)));
    return collect();
}

// Uses the simple-query protocol, so the string may hold several statements, each giving its own
// result to collect().
PgRows PgSession::script(const QByteArray& sql) {
    if (!connected())
        return fail(lastError_.isEmpty() ? noAnswer() : lastError_);
    if (!PQsendQuery(conn_, sql.constData()))
        return fail(lastError_ = OneLine(PQerrorMessage(conn_)));
    return collect();
}

// Whatever happens, the connection is closed and lastError_ becomes the timeout message. The flush
// result is not checked, so whether the statement arrived stays unknown here.
void PgSession::sendAndDrop(const char* sql) {
    if (connected() && PQsendQuery(conn_, sql))
        flush();
    drop();
    lastError_ = noAnswer();
}

// Reads every result of the query just sent. Rows from every row-returning result are appended in
// order, and only the first error fills error and sqlState. Later results are still drained. For
// example, a script whose second statement fails gives ok false, that statement's message and the
// first statement's rows.
PgRows PgSession::collect() {
    if (!flush()) {
        // A failed flush on a connection whose status is still OK is taken as the deadline
        // passing.
        const bool timedOut = PQstatus(conn_) == CONNECTION_OK;
        const QString reason = timedOut ? noAnswer() : OneLine(PQerrorMessage(conn_));
        drop();
        return fail(lastError_ = reason);
    }
    PgRows out;
    out.ok = true;
    for (;;) {
        // While PQisBusy is true, PQgetResult would block, so input is read until a whole result
        // is there.
        while (PQisBusy(conn_)) {
            if (!waitSocket(true, false)) {
                drop();
                return fail(lastError_ = noAnswer());
            }
            if (!PQconsumeInput(conn_)) {
                lastError_ = OneLine(PQerrorMessage(conn_));
                drop();
                return fail(lastError_);
            }
        }
        PGresult* result = PQgetResult(conn_);
        // A null result marks the end of the query's results.
        if (!result)
            break;
        switch (PQresultStatus(result)) {
        case PGRES_TUPLES_OK:
            for (int r = 0; r < PQntuples(result); ++r) {
                auto& row = out.rows.emplace_back();
                for (int c = 0; c < PQnfields(result); ++c) {
                    if (PQgetisnull(result, r, c))
                        row.emplace_back(std::nullopt);
                    else
                        row.emplace_back(QString::fromUtf8(PQgetvalue(result, r, c), PQgetlength(result, r, c)));
                }
            }
            break;
        case PGRES_COMMAND_OK:
        case PGRES_EMPTY_QUERY:
            break;
        default:
            if (out.ok) {
                out.ok = false;
                const char* primary = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
                out.error = OneLine(primary ? primary : PQresultErrorMessage(result));
                out.sqlState = PQresultErrorField(result, PG_DIAG_SQLSTATE);
            }
            break;
        }
        PQclear(result);
    }
    // A connection lost while results were being read fails the call even if every result was
    // fine. It is closed so that the next open() starts afresh.
    if (PQstatus(conn_) != CONNECTION_OK) {
        out.ok = false;
        if (out.error.isEmpty())
            out.error = OneLine(PQerrorMessage(conn_));
        lastError_ = out.error;
        drop();
    }
    return out;
}

}  // namespace quillaro
