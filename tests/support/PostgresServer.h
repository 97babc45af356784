#pragma once
// A throw-away PostgreSQL server for the shared stock's tests: initdb and
// pg_ctl from /usr/lib/postgresql/*/bin in a temporary folder, listening only
// on a Unix socket there (no TCP), everyone trusted. As root (CI) the server
// runs as the "postgres" user, since PostgreSQL refuses root. Stopped
// (immediately) when destroyed, also after a failed test.
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <sys/types.h>

namespace quillaro::test {

class PostgresServer {
public:
    // Starts one; reason() says why there is none.
    PostgresServer();
    // A hot standby of primary, streaming its changes (pg_basebackup -R),
    // started on a socket of its own.
    explicit PostgresServer(const PostgresServer& primary);
    ~PostgresServer();
    PostgresServer& operator=(const PostgresServer&) = delete;

    bool running() const { return running_; }
    // Why the server could not be started (binaries missing, initdb failed …).
    const QString& reason() const { return reason_; }
    // Whether the binaries were missing (the tests skip) rather than failing.
    bool missing() const { return missing_; }

    // A connection string for database db as the superuser "postgres".
    QString conninfo(const QString& db = QStringLiteral("postgres")) const;
    // A new, empty database; its name.
    QString createDatabase();

    // Runs sql (any number of statements) in db as the superuser; the error,
    // or nothing.
    std::optional<QString> exec(const QString& db, const QString& sql) const;
    // The first column of the first row of a query, as text ("" when none).
    QString value(const QString& db, const QString& sql) const;

    // A standby takes writes from now on (pg_ctl promote).
    bool promote();
    // Where its socket is, and the number in the socket's name.
    QString socketDir() const { return dir_.path(); }
    int port() const { return port_; }

    // The server goes away (pg_ctl -m immediate stop) and comes back.
    bool stop();
    bool start();
    // The postmaster and all its children stopped (SIGSTOP) and let go
    // (SIGCONT): a server that hangs without closing a connection.
    void freeze();
    void thaw();

    // The one server of the test binary (made at the first call), or null
    // after the binary's environment has stopped it.
    static PostgresServer* shared();
    static void stopShared();
    // Registers with gtest what stops the shared server at the binary's end,
    // whatever happened (call from main before RUN_ALL_TESTS).
    static void stopSharedAtTheEnd();

private:
    bool run(const QString& program, const QStringList& arguments, QString* output = nullptr) const;
    std::optional<pid_t> postmasterPid() const;

    QTemporaryDir dir_;
    QString bin_;
    int port_ = 0;
    bool running_ = false;
    bool missing_ = false;
    bool asPostgres_ = false;
    bool frozen_ = false;
    int databases_ = 0;
    QString reason_;
};

}  // namespace quillaro::test
