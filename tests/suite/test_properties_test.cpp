// Each test must run with the limits and the environment the build gave it:
// a desktop case without its timeout hangs plain `ctest` for ever, and one
// without its test folder leaves its X session's files in the system's
// temporary folder. What CTest will really use is read back from CTest.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>

namespace {

// The properties of every test CTest knows in this build, by test name.
QJsonArray ctestsTests() {
    QProcess ctest;
    ctest.setWorkingDirectory(BM_BINARY_DIR);
    ctest.start(BM_CTEST_COMMAND, {"--show-only=json-v1"});
    if (!ctest.waitForFinished(60'000) || ctest.exitCode() != 0) {
        ADD_FAILURE() << "ctest --show-only=json-v1 did not answer within a minute: "
                      << ctest.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(ctest.readAllStandardOutput()).object().value("tests").toArray();
}

TEST(TestProperties, EveryTestHasATimeoutAndTheDesktopCasesTheirWholeEnvironment) {
    const QStringList desktopEnvironment = {"QT_QPA_PLATFORM=xcb",
                                            QString("BM_TEST_FOLDERS=%1/test-folders").arg(BM_BINARY_DIR)};
    const QJsonArray tests = ctestsTests();
    ASSERT_FALSE(tests.isEmpty()) << "CTest listed no test";
    int desktopCases = 0;
    for (const QJsonValue& test : tests) {
        const QString name = test["name"].toString();
        SCOPED_TRACE(name.toStdString());
        double timeout = 0;
        QStringList environment;
        for (const QJsonValue& property : test["properties"].toArray()) {
            const QString key = property["name"].toString();
            // A property list split at a ';' leaves "NAME=value" as a property's name.
            EXPECT_FALSE(key.contains('=')) << "a stray property " << key.toStdString();
            if (key == "TIMEOUT") timeout = property["value"].toDouble();
            if (key == "ENVIRONMENT")
                for (const QJsonValue& variable : property["value"].toArray()) environment << variable.toString();
        }
        EXPECT_GT(timeout, 0) << "no timeout: plain ctest would wait for it for ever";
        EXPECT_LE(timeout, 300);
        if (!name.startsWith("desktop.")) continue;
        ++desktopCases;
        EXPECT_EQ(timeout, 120);
        for (const QString& variable : desktopEnvironment)
            EXPECT_TRUE(environment.contains(variable))
                << variable.toStdString() << " is not in " << environment.join(' ').toStdString();
    }
    EXPECT_GT(desktopCases, 0) << "no desktop case found to check";
}

}  // namespace
