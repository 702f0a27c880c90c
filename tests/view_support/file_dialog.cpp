/*
 * Plays the user's part in an open-file dialog: wait for keyboard focus, type the name, wait for
 * the expected choice, then press Enter.
 */
#include "file_dialog.hpp"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "modal_watch.hpp"

namespace testsupport {

void typeFileName(QFileDialog* box, const QString& name, const QString& chosen) {
    auto* edit = box->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    // A failed wait has already reported its failure, so nothing is typed.
    if (!waitUntil([&] { return box->isActiveWindow() && edit->hasFocus(); },
                   "the open dialog's file name box to have the keyboard"))
        return;
    edit->selectAll();
    QTest::keyClicks(edit, name);
    // Enter waits until the selection is exactly the expected file, and is skipped after a
    // failure.
    if (!QTest::qWaitFor([&] { return box->selectedFiles() == QStringList{chosen}; },
                         static_cast<int>(kWaitDeadline.count()))) {
        ADD_FAILURE() << "waited " << kWaitDeadline.count() << " ms for the open dialog to show "
                      << chosen.toStdString() << " as its choice; it shows "
                      << box->selectedFiles().join(", ").toStdString();
        return;
    }
    QTest::keyClick(edit, Qt::Key_Return);
}

}  // namespace testsupport
