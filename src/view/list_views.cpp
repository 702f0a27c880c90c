/*
 * Keeps Qt widgets in line with the model's drive, directory and file list boxes. Each applyOwn
 * builds the texts the model shows and refills the widget only when they differ, then sets the
 * current row and colours. All of this runs under a QSignalBlocker, so these changes never come
 * back as gestures. The user's selections and double clicks go back through gesture() to
 * forms::gesture with the model's entry index. The directory list maps a row to that index by
 * subtracting ancestors_.
 */
#include "view/list_views.hpp"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStyle>

#include "forms/file_lists.hpp"
#include "forms/gestures.hpp"
#include "view/form_window.hpp"
#include "view/host_look.hpp"
#include "view/plain_text.hpp"
#include "view/text_views.hpp"

namespace view {

namespace {

// The last name of a DOS path, or the root itself ("c:\").
QString lastName(const std::string& path) {
    // Paths of three characters or fewer, such as "c:\", are shown whole; longer ones show only
    // the part splitLast gives as last.
    if (path.size() <= 3) return rowText(path);
    return rowText(forms::dospath::splitLast(path).second);
}

// Equal only when the count and every text match in order; this lets applyOwn skip clearing and
// refilling a list that has not changed.
bool sameItems(const QListWidget* list, const QStringList& texts) {
    if (list->count() != texts.size()) return false;
    for (int i = 0; i < texts.size(); ++i) {
        if (list->item(i)->text() != texts[i]) return false;
    }
    return true;
}

QListWidget* makeList(QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

}  // namespace

DriveListView::DriveListView(FormWindow& window, const forms::Control& c)
    : ControlView(window, c), combo_(new QComboBox(window.clientArea())) {
    setWidget(combo_);
    // The chosen row is passed as the model's list entry unchanged, since the combo holds exactly
    // the model's drives in order.
    QObject::connect(combo_, &QComboBox::activated, [this](int item) {
        gesture([&](forms::Form& f, const std::string& name, int index) {
            forms::gesture::selectListItem(f, name, item, index);
        });
    });
}

void DriveListView::applyOwn(const forms::Control& c) {
    const auto& d = static_cast<const forms::DriveListBox&>(c);
    QSignalBlocker block(combo_);
    QStringList drives;
    for (int i = 0; i < d.listCount(); ++i) drives << qs(d.list(i));
    // A refill happens only when a drive was added, removed or renamed; each drive gets the same
    // hard-disk icon.
    bool same = combo_->count() == drives.size();
    for (int i = 0; same && i < drives.size(); ++i) same = combo_->itemText(i) == drives[i];
    if (!same) {
        combo_->clear();
        const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_DriveHDIcon);
        for (const QString& drive : drives) combo_->addItem(icon, drive);
    }
    // Signals are blocked here, so moving the index only mirrors the model and sends no gesture.
    if (combo_->currentIndex() != d.listIndex()) combo_->setCurrentIndex(d.listIndex());
    applyEditColors(combo_, d.backColor(), d.foreColor());
}

DirListView::DirListView(FormWindow& window, const forms::Control& c)
    : ControlView(window, c), list_(makeList(window.clientArea())) {
    setWidget(list_);
    QObject::connect(list_, &QListWidget::currentRowChanged, [this](int row) {
        if (row < 0) return;
        // Row to entry: with ancestors_ at 3, rows 0 to 2 give entries -3 to -1 (-1 is the current
        // folder), and row 3 gives entry 0, the first subfolder.
        const int entry = row - ancestors_;
        gesture([&](forms::Form& f, const std::string& name, int index) {
            forms::gesture::selectListItem(f, name, entry, index);
        });
    });
    QObject::connect(list_, &QListWidget::itemDoubleClicked, [this](QListWidgetItem* item) {
        const int entry = list_->row(item) - ancestors_;
        gesture([&](forms::Form& f, const std::string& name, int index) {
            forms::gesture::doubleClickListItem(f, name, entry, index);
        });
    });
}

void DirListView::applyOwn(const forms::Control& c) {
    const auto& d = static_cast<const forms::DirListBox&>(c);
    QSignalBlocker block(list_);
    // This is set before the rows are built, because the signal handlers read it to turn rows into
    // entries.
    ancestors_ = d.ancestorCount();
    QStringList texts;
    for (int i = -ancestors_; i < d.listCount(); ++i) {
        // Each level one step further in; the subfolders one below the current folder.
        const int depth = std::min(i + ancestors_, ancestors_);
        texts << QString(depth * 2, QChar(' ')) + lastName(d.list(i));
    }
    if (!sameItems(list_, texts)) {
        list_->clear();
        const QIcon open = QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon);
        const QIcon closed = QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon);
        for (int row = 0; row < texts.size(); ++row) {
            // The ancestor rows, the current folder among them, get the open-folder icon; the
            // subfolders get the closed one.
            list_->addItem(new QListWidgetItem(row < ancestors_ ? open : closed, texts[row]));
        }
    }
    // With 3 ancestors, a listIndex of -1 (the current folder) selects row 2.
    const int row = d.listIndex() + ancestors_;
    if (list_->currentRow() != row) list_->setCurrentRow(row);
    applyEditColors(list_, d.backColor(), d.foreColor());
}

FileListView::FileListView(FormWindow& window, const forms::Control& c)
    : ControlView(window, c), list_(makeList(window.clientArea())) {
    setWidget(list_);
    QObject::connect(list_, &QListWidget::currentRowChanged, [this](int row) {
        // A row of -1 comes when the list is cleared or emptied and sends no gesture.
        if (row < 0) return;
        gesture([&](forms::Form& f, const std::string& name, int index) {
            forms::gesture::selectListItem(f, name, row, index);
        });
    });
    QObject::connect(list_, &QListWidget::itemDoubleClicked, [this](QListWidgetItem* item) {
        const int row = list_->row(item);
        gesture([&](forms::Form& f, const std::string& name, int index) {
            forms::gesture::doubleClickListItem(f, name, row, index);
        });
    });
}

void FileListView::applyOwn(const forms::Control& c) {
    const auto& fl = static_cast<const forms::FileListBox&>(c);
    QSignalBlocker block(list_);
    QStringList texts;
    for (int i = 0; i < fl.listCount(); ++i) texts << rowText(fl.list(i));
    if (!sameItems(list_, texts)) {
        list_->clear();
        list_->addItems(texts);
    }
    if (list_->currentRow() != fl.listIndex()) {
        list_->setCurrentRow(fl.listIndex());
        // A listIndex of -1 means no file is chosen: the current row goes and the highlight is
        // cleared as well.
        if (fl.listIndex() < 0) list_->clearSelection();
    }
    applyEditColors(list_, fl.backColor(), fl.foreColor());
}

}  // namespace view
