#include "modal_watch.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>

#include <algorithm>

namespace testsupport {

bool waitUntil(const std::function<bool()>& done, const std::string& what, std::chrono::milliseconds deadline) {
    if (QTest::qWaitFor(done, static_cast<int>(deadline.count()))) return true;
    ADD_FAILURE() << "waited " << deadline.count() << " ms for " << what;
    return false;
}

std::string describeWindow(QWidget* w) {
    std::string text = w->metaObject()->className();
    text += " \"" + w->windowTitle().toStdString() + "\"";
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
        text += ": " + box->text().toStdString();
        if (!box->informativeText().isEmpty()) text += " " + box->informativeText().toStdString();
    }
    return text;
}

namespace {

void closeWindow(QWidget* w) {
    if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->reject();
    else w->close();
}

}  // namespace

ModalWatch::ModalWatch() {
    // Often enough that a test answered at once is not slowed; a modal
    // window waits in its own loop, so the timer fires there too.
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { check(); });
    timer_.start();
}

ModalWatch::~ModalWatch() { verifyAnswered(); }

void ModalWatch::verifyAnswered() {
    for (const Pending& p : pending_) ADD_FAILURE() << "waited for " << p.what << ", which never came up";
    pending_.clear();
}

void ModalWatch::check() {
    QWidget* up = QApplication::activeModalWidget();
    if (!up) return;
    std::erase_if(answering_, [](const QPointer<QWidget>& w) { return w.isNull(); });
    if (std::find(answering_.begin(), answering_.end(), up) != answering_.end()) return;
    if (!pending_.empty() && pending_.front().fits(up)) {
        auto work = std::move(pending_.front().work);
        pending_.pop_front();
        answering_.emplace_back(up);
        // Run from a timer of its own: this one does not fire again while
        // its handler is on the stack, and the answer may bring up a window.
        QTimer::singleShot(0, up, [this, up, work = std::move(work)] { run(up, work); });
        return;
    }
    if (up == answered_) {
        if (std::chrono::steady_clock::now() - answeredAt_ < kWaitDeadline) return;
        ADD_FAILURE() << describeWindow(up) << " stayed open " << kWaitDeadline.count()
                      << " ms after the test answered it; closed";
    } else {
        ADD_FAILURE() << "a modal window came up that the test did not wait for: " << describeWindow(up)
                      << (pending_.empty() ? std::string() : "; the test waited for " + pending_.front().what)
                      << "; closed";
    }
    answered_ = nullptr;
    closeWindow(up);
}

void ModalWatch::run(QWidget* window, const std::function<void(QWidget*)>& work) {
    QPointer<QWidget> alive(window);
    work(window);
    std::erase_if(answering_, [&](const QPointer<QWidget>& w) { return w.isNull() || w == alive; });
    answered_ = alive;
    answeredAt_ = std::chrono::steady_clock::now();
}

}  // namespace testsupport
