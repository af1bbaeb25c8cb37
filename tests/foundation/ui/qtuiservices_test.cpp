#include "foundation/ui/qtuiservices.h"

#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

TEST(QtUiServices, RunsDialogsModally)
{
    QtUiServices services;
    QDialog dialog;
    QTimer::singleShot(0, &dialog, &QDialog::accept);
    EXPECT_EQ(services.runDialog(&dialog), QDialog::Accepted);
    QTimer::singleShot(0, &dialog, &QDialog::reject);
    EXPECT_EQ(services.runDialog(&dialog), QDialog::Rejected);
    EXPECT_EQ(services.runDialog(nullptr), QDialog::Rejected);
}

TEST(QtUiServices, ReportsWhetherAProgramStarted)
{
    QtUiServices services;
    EXPECT_TRUE(services.startProgram(QStringLiteral("/bin/true"), {}));
    EXPECT_FALSE(services.startProgram(QStringLiteral("/nonexistent/orvel-browser"), {QStringLiteral("x")}));
    EXPECT_FALSE(services.printerSetup(nullptr, nullptr, 1, 1));
}
