// The open-file dialog as the picture window uses it: its filters match
// names whatever their case, a typed name is returned as typed, and only
// files on the program's drives can be chosen.
#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "platform/drives.hpp"
#include "view_fixture.hpp"
#include "view_support/file_dialog.hpp"

namespace viewtest {
namespace {

namespace fs = std::filesystem;

const char* const kPictureFilter =
    "Icons (*.ico)|*.ico|Pictures (*.bmp)|*.bmp|Icons and Pictures (*.bmp;*.ico)|*.bmp;*.ico";

class OpenDialog : public ViewTest {
protected:
    OpenDialog()
        : form("Dialogs", [](TestForm&, forms::Layout& l) { l.add<forms::CommonDialog>("CommonDialog1"); }) {
        forms::dispatch([&] { form.load(); });
        fs::create_directories(home.driveC() / "pics");
        for (const char* name : {"GAME.ICO", "maze.ico", "Chess.Bmp", "notes.txt"})
            std::ofstream(home.driveC() / "pics" / name) << "x";
        dialog().setFilter(kPictureFilter);
        dialog().setFileName("c:\\pics\\maze.ico");
    }
    forms::CommonDialog& dialog() { return form.control<forms::CommonDialog>("CommonDialog1"); }

    // The names the dialog lists once it has read its folder.
    static QStringList listed(QFileDialog* box) {
        auto* model = box->findChild<QFileSystemModel*>();
        auto* view = box->findChild<QListView*>("listView");
        if (!model || !view) return {};
        QEventLoop loop;
        QObject::connect(model, &QFileSystemModel::directoryLoaded, &loop, &QEventLoop::quit);
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        if (view->model()->rowCount(view->rootIndex()) == 0) loop.exec();
        // A new filter is applied on the model's next round of events.
        QTimer::singleShot(100, &loop, &QEventLoop::quit);
        loop.exec();
        QStringList names;
        for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
            names << view->model()->index(row, 0, view->rootIndex()).data().toString();
        names.sort();
        return names;
    }
    TestForm form;
};

TEST_F(OpenDialog, EachFilterListsItsFilesWhateverTheCaseOfTheirNames) {
    const std::string expected[] = {"GAME.ICO maze.ico", "Chess.Bmp", "Chess.Bmp GAME.ICO maze.ico"};
    std::vector<std::string> seen;
    std::vector<QString> selected;
    modals.answer<QFileDialog>("the open dialog", [&](QFileDialog* box) {
        selected.push_back(box->selectedNameFilter());
        for (const QString& filter : box->nameFilters()) {
            box->selectNameFilter(filter);
            seen.push_back(listed(box).join(' ').toStdString());
        }
        box->reject();
    });
    EXPECT_FALSE(runtime.showOpenDialog(dialog()));
    ASSERT_EQ(seen.size(), 3u);
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], expected[i]) << i;
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_TRUE(selected[0].startsWith("Icons (*.ico)"));
}

TEST_F(OpenDialog, ATypedNameThatDoesNotExistIsReturnedAsTyped) {
    modals.answer<QFileDialog>("the open dialog", [&](QFileDialog* box) {
        testsupport::typeFileName(box, "missing.ico",
                                  QString::fromStdString((home.driveC() / "pics" / "missing.ico").string()));
    });
    ASSERT_TRUE(runtime.showOpenDialog(dialog()));
    EXPECT_EQ(dialog().fileName(), "c:\\pics\\missing.ico");
}

TEST_F(OpenDialog, AFileOnNoDriveCannotBeChosen) {
    // Drive c: alone, so that a file elsewhere has no DOS name.
    struct OnlyDriveC {
        explicit OnlyDriveC(const fs::path& c) { platform::Drives::setCurrent(platform::Drives({{'c', c}})); }
        ~OnlyDriveC() { platform::Drives::setCurrent(platform::Drives::fromEnvironment()); }
    } onlyC(home.driveC());
    const fs::path outside = home.root() / "outside.ico";
    std::ofstream(outside) << "x";
    QString refusal;
    bool stillOpen = false;
    modals.answer<QFileDialog>("the open dialog", [&](QFileDialog* box) {
        // In the folder that holds drive c:, its file typed.
        box->setDirectory(QString::fromStdString(home.root().string()));
        testsupport::typeFileName(box, "outside.ico", QString::fromStdString(outside.string()));
    });
    // The note that says why, answered; the dialog is still there.
    modals.answer<QMessageBox>("the word on the refusal", [&](QMessageBox* note) {
        refusal = note->text();
        note->accept();
    });
    modals.answer<QFileDialog>("the open dialog, still open", [&](QFileDialog* box) {
        stillOpen = QApplication::activeModalWidget() == box;
        box->reject();
    });
    EXPECT_FALSE(runtime.showOpenDialog(dialog()));
    EXPECT_TRUE(refusal.contains(QString::fromStdString(outside.string()))) << refusal.toStdString();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(dialog().fileName(), "c:\\pics\\maze.ico");
}

}  // namespace
}  // namespace viewtest
