// The watch that keeps a view test from waiting forever on a modal window:
// a window nobody waits for, one that stays up after its answer, and an
// answer no window came for each fail the test, and the window is closed.
#include <gtest/gtest-spi.h>

#include <QMessageBox>

#include "view_fixture.hpp"

namespace viewtest {
namespace {

TEST_F(ViewTest, AModalWindowNobodyWaitsForFailsWithItsTitleAndTextAndIsClosed) {
    EXPECT_NONFATAL_FAILURE(runtime.messageBox("Drive d: is not ready.", forms::mbstyle::okOnly, "Drive Not Ready"),
                            "QMessageBox \"Drive Not Ready\": Drive d: is not ready.");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ViewTest, AWindowStillUpAfterItsAnswerFailsAndIsClosed) {
    modals.answer<QMessageBox>("the box", [](QMessageBox*) {});  // an answer that presses nothing
    EXPECT_NONFATAL_FAILURE(runtime.messageBox("Really?", forms::mbstyle::yesNo, "Question"),
                            "stayed open 5000 ms after the test answered it");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ViewTest, AnAnswerNoWindowCameForFails) {
    modals.answer<QMessageBox>("the box that says the game was added", [](QMessageBox* box) { box->accept(); });
    EXPECT_NONFATAL_FAILURE(modals.verifyAnswered(), "waited for the box that says the game was added");
}

}  // namespace
}  // namespace viewtest
