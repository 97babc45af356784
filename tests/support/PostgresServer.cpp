/*
 * Runs the throw-away PostgreSQL server: it finds the newest installed binaries, initialises a
 * cluster in a temporary folder and starts it with pg_ctl, all through run(), which goes through
 * runuser as postgres when the process is root. A second constructor clones a running primary into
 * a standby with pg_basebackup. SQL goes through libpq on a fresh connection per call. freeze and
 * thaw stop and resume the postmaster and its children, found through /proc. The shared instance
 * lives in function statics: shared() makes it lazily, and stopShared, run by a gtest environment
 * at the end, deletes it and keeps shared() returning null from then on.
 */
#include "support/PostgresServer.h"

#include <gtest/gtest.h>

#include <libpq-fe.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <algorithm>

namespace quillaro::test {

namespace {

// The newest server installed: /usr/lib/postgresql/<version>/bin.
QString FindBinaries() {
    QDir root(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCollator numeric;
    numeric.setNumericMode(true);
    // Newest first by numeric comparison, so "16" sorts before "9", where plain text order would
    // put "9" first.
    std::sort(versions.begin(), versions.end(), [&](const QString& a, const QString& b) { return numeric.compare(a, b) > 0; });
    for (const QString& v : versions) {
        const QString bin = root.filePath(v + QStringLiteral("/bin"));
        // A version folder counts only with both initdb and pg_ctl; otherwise the next older one
        // is tried.
        if (QFile::exists(bin + QStringLiteral("/initdb")) && QFile::exists(bin + QStringLiteral("/pg_ctl")))
            return bin;
    }
    // Empty means no usable install, which the constructor reports as missing.
    return {};
}

// A TCP port nobody listens on now: the number only names the server's
// socket file, which lies in our own folder anyway.
int FreePort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    // Binding to port 0 (sin_port left zero by the value initialisation) lets the kernel pick one;
    // 54329 is used only if socket, bind or getsockname fails.
    int port = 54329;
    if (s >= 0 && bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &length) == 0)
        port = ntohs(a.sin_port);
    if (s >= 0)
        close(s);
    return port;
}

// The children of pid, from /proc.
QList<pid_t> ChildrenOf(pid_t pid) {
    QList<pid_t> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& e : entries) {
        bool number = false;
        const pid_t p = e.toInt(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(p));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        // pid (comm) state ppid …: comm may hold spaces, so read after the last ')'.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        // After the last ')' and its space, fields[0] is the state and fields[1] the parent pid.
        if (fields.size() > 1 && fields[1].toInt() == pid)
            children.append(p);
    }
    return children;
}

// Function statics, so the shared server and its stopped flag need no definition order between
// files.
PostgresServer*& SharedServer() {
    static PostgresServer* server = nullptr;
    return server;
}
bool& SharedStopped() {
    static bool stopped = false;
    return stopped;
}

}  // namespace

// Each failed step sets reason_ and returns with running_ false; only missing binaries set
// missing_, so those tests skip instead of failing.
PostgresServer::PostgresServer() {
    bin_ = FindBinaries();
    if (bin_.isEmpty()) {
        missing_ = true;
        reason_ = QStringLiteral("no PostgreSQL server binaries in /usr/lib/postgresql/*/bin (Debian: apt-get install postgresql)");
        return;
    }
    if (!dir_.isValid()) {
        reason_ = QStringLiteral("no temporary folder");
        return;
    }
    asPostgres_ = geteuid() == 0;
    // The folder goes to postgres first, because initdb and the server then run as that user
    // through runuser and must write there.
    if (asPostgres_ && !run(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("postgres:"), dir_.path()})) {
        reason_ = QStringLiteral("running as root, and the folder could not be given to the user postgres");
        return;
    }
    port_ = FreePort();
    QString output;
    // Trust authentication and the superuser postgres let exec and conninfo connect without a
    // password; --no-sync skips flushing to disk.
    if (!run(bin_ + QStringLiteral("/initdb"),
             {QStringLiteral("-D"), dir_.filePath(QStringLiteral("data")), QStringLiteral("-A"), QStringLiteral("trust"),
              QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("-E"), QStringLiteral("UTF8"),
              QStringLiteral("--no-locale"), QStringLiteral("--no-sync")},
             &output)) {
        reason_ = QStringLiteral("initdb failed: ") + output;
        return;
    }
    // A failed start puts the server log, which pg_ctl wrote into the folder, into reason_.
    if (!start())
        reason_ = QStringLiteral("pg_ctl start failed: ") +
                  QString::fromUtf8([&] {
                      QFile log(dir_.filePath(QStringLiteral("server.log")));
                      return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
                  }());
}

// dir_ is not copied: the standby gets a temporary folder and a port of its own. missing_ is set
// only when the primary had no binaries.
PostgresServer::PostgresServer(const PostgresServer& primary) : bin_(primary.bin_), asPostgres_(primary.asPostgres_) {
    if (bin_.isEmpty() || !dir_.isValid() || !primary.running_) {
        missing_ = bin_.isEmpty();
        reason_ = QStringLiteral("no primary to copy");
        return;
    }
    if (asPostgres_ && !run(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("postgres:"), dir_.path()})) {
        reason_ = QStringLiteral("the folder could not be given to the user postgres");
        return;
    }
    port_ = FreePort();
    QString output;
    // The host given is the primary's socket folder; -R writes the standby settings into the new
    // data folder, so start() brings it up as a standby.
    if (!run(bin_ + QStringLiteral("/pg_basebackup"),
             {QStringLiteral("-h"), primary.dir_.path(), QStringLiteral("-p"), QString::number(primary.port_),
              QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("-D"), dir_.filePath(QStringLiteral("data")),
              QStringLiteral("-R"), QStringLiteral("-X"), QStringLiteral("stream"), QStringLiteral("--no-sync")},
             &output)) {
        reason_ = QStringLiteral("pg_basebackup failed: ") + output;
        return;
    }
    if (!start())
        reason_ = QStringLiteral("the standby did not start");
}

bool PostgresServer::promote() {
    return run(bin_ + QStringLiteral("/pg_ctl"), {QStringLiteral("-D"), dir_.filePath(QStringLiteral("data")),
                                                   QStringLiteral("-w"), QStringLiteral("promote")});
}

// stop() thaws too; thawing here as well resets frozen_ on a server that is no longer running.
PostgresServer::~PostgresServer() {
    thaw();
    if (running_)
        stop();
}

bool PostgresServer::run(const QString& program, const QStringList& arguments, QString* output) const {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setWorkingDirectory(dir_.path());
    // chown alone runs as the caller, since it is what hands the folder to postgres.
    if (asPostgres_ && program != QLatin1String("chown"))
        p.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program} + arguments);
    else
        p.start(program, arguments);
    // A run that takes longer than 120 s counts as a failure, and so does a crash or any non-zero
    // exit code.
    const bool finished = p.waitForFinished(120000);
    if (output)
        *output = QString::fromUtf8(p.readAll());
    return finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool PostgresServer::start() {
    // An empty listen_addresses turns TCP off, so the server is reachable only through the socket
    // in the folder given by -k.
    const QString options = QStringLiteral("-k %1 -p %2 -c listen_addresses= -c fsync=off -c full_page_writes=off "
                                           "-c max_connections=40")
                                .arg(dir_.path())
                                .arg(port_);
    // -w makes pg_ctl wait up to 60 s for the server to accept connections, so running_ is true
    // only for a server that really answers.
    running_ = run(bin_ + QStringLiteral("/pg_ctl"),
                   {QStringLiteral("-D"), dir_.filePath(QStringLiteral("data")), QStringLiteral("-l"),
                    dir_.filePath(QStringLiteral("server.log")), QStringLiteral("-o"), options, QStringLiteral("-w"),
                    QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("start")});
    return running_;
}

bool PostgresServer::stop() {
    thaw();
    const bool stopped = run(bin_ + QStringLiteral("/pg_ctl"),
                             {QStringLiteral("-D"), dir_.filePath(QStringLiteral("data")), QStringLiteral("-m"),
                              QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")});
    // If pg_ctl fails, running_ stays true and the destructor tries again.
    if (stopped)
        running_ = false;
    return stopped;
}

std::optional<pid_t> PostgresServer::postmasterPid() const {
    // The first line of postmaster.pid is the postmaster's pid; the file does not exist while the
    // server is down.
    QFile f(dir_.filePath(QStringLiteral("data/postmaster.pid")));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool ok = false;
    const pid_t pid = f.readLine().trimmed().toInt(&ok);
    return ok ? std::optional<pid_t>(pid) : std::nullopt;
}

void PostgresServer::freeze() {
    const std::optional<pid_t> pid = postmasterPid();
    // Without a pid file or when already frozen, nothing is signalled and frozen_ is left
    // unchanged.
    if (!pid || frozen_)
        return;
    // The postmaster first, so that it starts no one new.
    kill(*pid, SIGSTOP);
    for (pid_t child : ChildrenOf(*pid))
        kill(child, SIGSTOP);
    frozen_ = true;
}

void PostgresServer::thaw() {
    const std::optional<pid_t> pid = postmasterPid();
    if (!pid || !frozen_)
        return;
    // The reverse of freeze: children first, the postmaster last.
    for (pid_t child : ChildrenOf(*pid))
        kill(child, SIGCONT);
    kill(*pid, SIGCONT);
    frozen_ = false;
}

QString PostgresServer::conninfo(const QString& db) const {
    return QStringLiteral("host=%1 port=%2 dbname=%3 user=postgres").arg(dir_.path()).arg(port_).arg(db);
}

std::optional<QString> PostgresServer::exec(const QString& db, const QString& sql) const {
    // A new connection for each call, closed by PQfinish whether or not it connected.
    PGconn* c = PQconnectdb(conninfo(db).toUtf8().constData());
    // Silences server notices, such as those a statement prints, which libpq would otherwise write
    // to stderr.
    PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
    std::optional<QString> error;
    if (PQstatus(c) != CONNECTION_OK) {
        error = QString::fromUtf8(PQerrorMessage(c)).simplified();
    } else {
        PGresult* r = PQexec(c, sql.toUtf8().constData());
        const ExecStatusType s = PQresultStatus(r);
        // With several statements, PQexec returns the status of the last one.
        if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
            error = QString::fromUtf8(PQresultErrorMessage(r)).simplified();
        PQclear(r);
    }
    PQfinish(c);
    return error;
}

QString PostgresServer::value(const QString& db, const QString& sql) const {
    PGconn* c = PQconnectdb(conninfo(db).toUtf8().constData());
    QString v;
    if (PQstatus(c) == CONNECTION_OK) {
        PGresult* r = PQexec(c, sql.toUtf8().constData());
        // A failed connection and a query without rows both give ""; only a failed query gives
        // text, starting with "error: ".
        if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0)
            v = QString::fromUtf8(PQgetvalue(r, 0, 0));
        else if (PQresultStatus(r) != PGRES_TUPLES_OK)
            v = QStringLiteral("error: ") + QString::fromUtf8(PQresultErrorMessage(r)).simplified();
        PQclear(r);
    }
    PQfinish(c);
    return v;
}

QString PostgresServer::createDatabase() {
    // Names run t1, t2, … per server; a failed CREATE still uses up its number and returns "".
    const QString name = QStringLiteral("t%1").arg(++databases_);
    const std::optional<QString> error = exec(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE %1").arg(name));
    return error ? QString() : name;
}

PostgresServer* PostgresServer::shared() {
    // After stopShared, no new server is made; a server whose start failed is still returned, and
    // its reason() says why.
    if (!SharedServer() && !SharedStopped())
        SharedServer() = new PostgresServer();
    return SharedServer();
}

void PostgresServer::stopShared() {
    // Deleting it runs the destructor, which stops the server immediately.
    delete SharedServer();
    SharedServer() = nullptr;
    SharedStopped() = true;
}

namespace {
// gtest runs TearDown after all tests and owns the environment from AddGlobalTestEnvironment on.
class SharedServerEnvironment : public ::testing::Environment {
public:
    void TearDown() override { PostgresServer::stopShared(); }
};
}  // namespace

void PostgresServer::stopSharedAtTheEnd() { ::testing::AddGlobalTestEnvironment(new SharedServerEnvironment); }

}  // namespace quillaro::test
