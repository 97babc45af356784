// The shared stock's tests: one throw-away PostgreSQL server for the whole
// binary (tests/support/PostgresServer.h), stopped at the end whatever
// happened; a Qt application for the link's queued signals.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "support/PostgresServer.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    quillaro::test::PostgresServer::stopSharedAtTheEnd();
    return RUN_ALL_TESTS();
}
