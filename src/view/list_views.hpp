#pragma once
// The drive, directory and file lists.
#include "view/control_view.hpp"

class QComboBox;
class QListWidget;

namespace view {

class DriveListView : public ControlView {
public:
    DriveListView(FormWindow& window, const forms::Control& c);

protected:
    void applyOwn(const forms::Control& c) override;

private:
    QComboBox* combo_;
};

// The directory list shows the current folder's ancestors from the root
// down, the current folder, then its subfolders; row r is the model's entry
// r - ancestorCount (List(-1) is the current folder).
class DirListView : public ControlView {
public:
    DirListView(FormWindow& window, const forms::Control& c);
    QListWidget* list() const { return list_; }
    int ancestors() const { return ancestors_; }

protected:
    void applyOwn(const forms::Control& c) override;

private:
    QListWidget* list_;
    int ancestors_ = 0;
};

class FileListView : public ControlView {
public:
    FileListView(FormWindow& window, const forms::Control& c);
    QListWidget* list() const { return list_; }

protected:
    void applyOwn(const forms::Control& c) override;

private:
    QListWidget* list_;
};

}  // namespace view
