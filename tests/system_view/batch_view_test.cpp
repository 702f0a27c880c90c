// The batch tool through the real Qt view, offscreen: the Tools menu opens
// the utility, an empty step is refused with the focus put back, Step 3 is
// picked in the program-file window's list, and OK writes the batch file
// whose bytes are checked; the confirmation's OK then asks for another.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>

#include "system/batch_fixture.hpp"
#include "batchtool/batch_browse_boxes.hpp"
#include "view/form_window.hpp"
#include "view/menus.hpp"
#include "view_system_fixture.hpp"

namespace systemtest {
namespace {

using brindlemoor::BatchFileCreationUtility;
using brindlemoor::BatchFileCreationUtilityConfirm;
using brindlemoor::FilnameBrowseBox;
using brindlemoor::form;

// What the user saw in a message box, answered by the button of that caption.
struct SeenBox {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

class BatchThroughTheView : public ViewSystemTest {
protected:
    void SetUp() override {
        driveD = home.root() / "drive_d";
        fs::create_directories(driveD / "games/maze");
        std::ofstream(driveD / "games/maze/maze.exe") << "x";
        platform::Drives::setCurrent(platform::Drives({{'c', home.driveC()}, {'d', driveD}}));
        oldDirectory = fs::current_path();
        fs::current_path(driveD / "games/maze");
    }
    void TearDown() override {
        fs::current_path(oldDirectory);
        ViewSystemTest::TearDown();
    }

    // Answers the next message box, once it is up, with the button whose
    // caption (without its access key) is `button`.
    void answerNextBox(const QString& button, SeenBox& seen) {
        modals.answer<QMessageBox>("a message box to answer " + button.toStdString(),
                                   [button, &seen](QMessageBox* box) {
            seen = {box->text(), box->windowTitle(), box->icon()};
            for (QAbstractButton* b : box->buttons()) {
                if (b->text().remove('&') == button) {
                    b->click();
                    return;
                }
            }
            ADD_FAILURE() << "no button " << button.toStdString();
            box->reject();
        });
    }
    // A click on a row of a list, where the user would click.
    static void clickRow(QListWidget* list, int row) {
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &press);
        QApplication::sendEvent(list->viewport(), &release);
        settle();
    }

    fs::path driveD;
    fs::path oldDirectory;
};

TEST_F(BatchThroughTheView, WritesTheBatchFileTypedAndPicked) {
    firstRunDone();
    brindlemoor::WriteSetting("Settings", "LoadOnStartup", "0");
    start();
    auto& board = form<brindlemoor::Brindlemoor>();
    ASSERT_TRUE(renderer.window(board)->isVisible());

    // Tools, Batch File Creation Utility: there is no game on the board.
    QAction* item = renderer.window(board)->menus()->action("mnuBatchFileCreationUtility");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    settle();
    auto& utility = form<BatchFileCreationUtility>();
    ASSERT_NE(renderer.window(utility), nullptr);
    ASSERT_TRUE(renderer.window(utility)->isVisible());
    EXPECT_EQ(renderer.window(utility)->windowTitle(), "Batch File Creation Utility");

    // OK with Step 1 empty: the message, then the focus in Step 1.
    EXPECT_EQ(renderer.window(utility)->focusWidget(), widget<QLineEdit>(utility, "txtDrive"));
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(widget<QLineEdit>(utility, "txtDrive"), &tab);
    settle();
    ASSERT_EQ(renderer.window(utility)->focusWidget(), widget<QLineEdit>(utility, "txtDirectory"));
    type(utility, "txtDirectory", "d:\\games\\maze");
    SeenBox empty;
    answerNextBox("OK", empty);
    click(utility, "cmdOK");
    EXPECT_EQ(empty.text, "Please enter a response for Step 1");
    EXPECT_EQ(empty.title, "Batch File Creation Utility");
    EXPECT_EQ(empty.icon, QMessageBox::Critical);
    EXPECT_TRUE(utility.txtDrive->hasFocus());
    EXPECT_EQ(renderer.window(utility)->focusWidget(), widget<QLineEdit>(utility, "txtDrive"));
    EXPECT_EQ(widget<QLineEdit>(utility, "txtDirectory")->text(), "d:\\games\\maze");
    type(utility, "txtDrive", "d:");

    // Step 3 from the program-file window: a click on the file in its list.
    click(utility, "cmdBrowse2");
    auto& files = form<FilnameBrowseBox>();
    ASSERT_TRUE(renderer.window(files)->isVisible());
    EXPECT_EQ(widget<QLabel>(files, "lblDirectorySearch")->text(), "d:\\games\\maze");
    QListWidget* list = widget<QListWidget>(files, "FileListBox");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1);
    clickRow(list, 0);
    EXPECT_EQ(widget<QLineEdit>(files, "txtFilename")->text(), "maze.exe");
    click(files, "OK");
    EXPECT_FALSE(files.isLoaded());
    EXPECT_EQ(widget<QLineEdit>(utility, "txtExe")->text(), "maze.exe");
    // The parameters go after the name: End, then type them.
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(widget<QLineEdit>(utility, "txtExe"), &end);
    type(utility, "txtExe", " -nosound");
    type(utility, "txtDirectorySave", "maze.bat");

    click(utility, "cmdOK");
    EXPECT_EQ(bytesOf(driveD / "games/maze/maze.bat"), batchBytes("d:", "d:\\games\\maze", "maze.exe -nosound"));
    EXPECT_FALSE(utility.isLoaded());
    auto& confirm = form<BatchFileCreationUtilityConfirm>();
    ASSERT_TRUE(renderer.window(confirm)->isVisible());
    EXPECT_EQ(widget<QLabel>(confirm, "lblBatch2")->text(), "d:\\games\\maze\\maze.bat");

    // Its OK asks for another; No leaves no utility open.
    SeenBox question;
    answerNextBox("No", question);
    click(confirm, "OK");
    EXPECT_EQ(question.text, "Would you like to create another batch file?");
    EXPECT_EQ(question.icon, QMessageBox::Information);
    EXPECT_FALSE(confirm.isLoaded());
    EXPECT_FALSE(utility.isLoaded());
    EXPECT_EQ(brindlemoor::ReadSetting("BatchFileCreationUtility", "Path/Filename", ""),
              "d:\\games\\maze\\maze.bat");
}

}  // namespace
}  // namespace systemtest
