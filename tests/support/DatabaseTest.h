#pragma once
// A test with a fresh, empty database on the binary's throw-away server
// (PostgresServer::shared()); skipped when the server's binaries are missing.
// A server a test stopped or froze is let go and started again afterwards.
#include <gtest/gtest.h>

#include "core/shared/SharedStock.h"
#include "support/PostgresServer.h"

namespace quillaro::test {

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = PostgresServer::shared();
        if (!server || server->missing())
            GTEST_SKIP() << (server ? server->reason().toStdString() : "no server");
        if (!server->running() && !server->start())
            FAIL() << "the test server does not run: " << server->reason().toStdString();
        db = server->createDatabase();
        ASSERT_FALSE(db.isEmpty());
    }
    void TearDown() override {
        if (!server)
            return;
        server->thaw();
        if (!server->running())
            server->start();
    }

    // A station of campaign on this test's database.
    SharedStockSettings settings(const QString& station, const QString& campaign = QStringLiteral("夏季抽奖")) const {
        return {server->conninfo(db), campaign, station};
    }

    PostgresServer* server = nullptr;
    QString db;
};

}  // namespace quillaro::test
