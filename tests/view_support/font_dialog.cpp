/*
 * Finds the font dialog's size field and types into it key by key.
 */
#include "view_support/font_dialog.hpp"

#include <QRegularExpressionValidator>
#include <QTest>
#include <gtest/gtest.h>

namespace testsupport {

QLineEdit* fontSizeBox(QFontDialog* box) {
    for (QLineEdit* edit : box->findChildren<QLineEdit*>()) {
        // The size field is told apart by its regular-expression validator, and the first line
        // edit that has one is used.
        if (qobject_cast<const QRegularExpressionValidator*>(edit->validator())) return edit;
    }
    ADD_FAILURE() << "the font dialog has no box that takes a typed size";
    return nullptr;
}

QString typeFontSize(QFontDialog* box, const QString& size) {
    QLineEdit* edit = fontSizeBox(box);
    if (!edit) return {};
    QTest::mouseClick(edit, Qt::LeftButton);
    // Ctrl+A then Delete clear the preset size, so the typed keys replace it.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, size);
    return edit->text();
}

}  // namespace testsupport
