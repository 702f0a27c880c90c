#include "view/dialogs.hpp"

#include "view/form_window.hpp"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTextBoundaryFinder>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>

#include "forms/common_dialog.hpp"
#include "forms/message_box.hpp"
#include "platform/drives.hpp"
#include "view/host_look.hpp"
#include "view/plain_text.hpp"
#include "view/window_manager.hpp"
#include "view/work_area.hpp"

namespace view {

namespace {

QMessageBox::Icon boxIcon(forms::BoxIcon icon) {
    switch (icon) {
    case forms::BoxIcon::Critical: return QMessageBox::Critical;
    case forms::BoxIcon::Question: return QMessageBox::Question;
    case forms::BoxIcon::Exclamation: return QMessageBox::Warning;
    case forms::BoxIcon::Information: return QMessageBox::Information;
    case forms::BoxIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// The text as the box shows it within the room: its lines wrapped at the
// room's width (within a word when a word alone is wider, as a long path
// is), and cut with an ellipsis below the lines that fit. A text that only
// wraps is shown whole, as it was given, and the box wraps it the same way
// (its label is wider than the room); one with a word split keeps the
// splits, so that the box does not grow to the longest word. True when
// lines had to be cut off: the box then also offers the whole text.
bool cutToRoom(const QString& text, const QFont& font, const QSize& room, QString& shown) {
    const QFontMetrics metrics(font);
    const int maxLines = std::max(1, room.height() / std::max(1, metrics.lineSpacing()));
    QStringList lines;
    bool split = false;
    for (const QString& paragraph : text.split('\n')) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, paragraph);
        bool any = false;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(room.width());
            const int end = line.textStart() + line.textLength();
            if (end < paragraph.size()) {
                breaks.setPosition(end);
                split = split || !breaks.isAtBoundary();
            }
            lines << paragraph.mid(line.textStart(), line.textLength());
            any = true;
            if (lines.size() > maxLines) break;  // cut below anyway
        }
        layout.endLayout();
        if (!any) lines << QString();
        if (lines.size() > maxLines) break;
    }
    if (lines.size() > maxLines) {
        lines = lines.mid(0, maxLines - 1);
        lines << QString(QChar(0x2026));  // …
        shown = lines.join('\n');
        return true;
    }
    shown = split ? lines.join('\n') : text;
    return false;
}

// Gives the keyboard to the window a dialog belongs to.
void giveKeyboardBack(QWidget* owner) {
    if (owner && owner->isVisible() && !owner->isMinimized()) owner->window()->activateWindow();
}

// A dialog of Qt's that opens centred over the window it belongs to, inside
// the work area, and is kept there. Qt centres a dialog by a guess of the
// frame, and not at all once anything has moved it before its show.
template <class Dialog>
class Placed : public Dialog {
public:
    template <class... Args>
    explicit Placed(Args&&... args) : Dialog(std::forward<Args>(args)...) {
        keepOnScreen(*this);
    }

    // Answered, the keyboard goes back to the window the dialog belongs
    // to. Window managers differ in where they put it as a transient window
    // goes (xfwm4 gives it to the board behind), and with none it falls to
    // the root window: the window is given it before the dialog goes, so
    // that the dialog has nothing to pass on, and again after, for a window
    // manager that kept it in the modal dialog meanwhile.
    void setVisible(bool visible) override {
        const bool hiding = !visible && this->isVisible();
        if (hiding) giveKeyboardBack(this->parentWidget());
        Dialog::setVisible(visible);
        if (hiding) giveKeyboardBack(this->parentWidget());
    }

protected:
    void showEvent(QShowEvent* e) override {
        Dialog::showEvent(e);  // takes its size
        if (!e->spontaneous()) centreOver(*this, this->parentWidget());
    }
};

// The width the window manager's title bar needs to show the whole title
// of a box: the title in a title bar's font, with room for the buttons
// beside it. Window managers draw titles in fonts of their own, most of them
// bold and larger than the program's (jwm's 26% wider), with up to five
// buttons about as wide as the bar is high (icewm). None where nothing draws
// a title.
int titleBarWidth(const QString& title, const QMargins& frame) {
    if (!windowManagerRunning() || title.isEmpty()) return 0;
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) * 13 / 10 + 5 * std::max(frame.top(), 20);
}

// A message box as wide as the title bar needs to show its whole title (Qt
// lays the box out for its text, with little room for the title), and never
// wider than the screen, with its frame: a longer title stays cut.
class TitledMessageBox : public QMessageBox {
public:
    explicit TitledMessageBox(QWidget* parent) : QMessageBox(parent) {}

    // Takes the width for the title, and the screen's, by the frame of the
    // window the box belongs to (or the last seen). The box's buttons ask
    // for the title's width, so that Qt lays the box out at it each time
    // (a box widened after would change its width once placed).
    void fitTitle(const QString& title) {
        setWindowTitle(title);
        const QMargins frame = frameMarginsOf(parentWidget() ? *parentWidget() : *this);
        // Sides as wide as most window managers draw them where no frame
        // was seen yet.
        const int sides = std::clamp(std::max(frame.left(), frame.right()), 5, 32);
        screenWidth_ = workAreaOf(parentWidget()).width() - 2 * sides;
        const QMargins inside = layout() ? layout()->contentsMargins() : QMargins();
        if (auto* buttons = findChild<QDialogButtonBox*>())
            buttons->setMinimumWidth(
                std::max(0, std::min(titleBarWidth(title, frame), screenWidth_) - inside.left() - inside.right()));
    }

protected:
    bool event(QEvent* e) override {
        const bool handled = QMessageBox::event(e);
        // Qt makes a box with a long title as wide as the screen without
        // its frame, each time it lays the box out.
        const auto type = e->type();
        if (type == QEvent::Show || type == QEvent::LayoutRequest || type == QEvent::Resize) keepOnTheScreen();
        return handled;
    }

private:
    void keepOnTheScreen() {
        if (screenWidth_ <= 0 || width() <= screenWidth_) return;
        const QLayout* l = layout();
        const int height = !l                       ? this->height()
                           : l->hasHeightForWidth() ? l->totalHeightForWidth(screenWidth_)
                                                    : l->totalMinimumSize().height();
        setFixedSize(screenWidth_, height);
    }

    int screenWidth_ = 0;
};

}  // namespace

bool settled(const QWidget& window) {
    if (const auto* form = dynamic_cast<const FormWindow*>(&window)) return form->settled();
    return keptOnScreenSettled(window);
}

QSize messageTextRoom(const QWidget* parent) {
    const QRect work = workAreaOf(parent);
    return QSize(std::max(160, std::min(work.width() / 2, 500) - 120), std::max(60, work.height() - 240));
}

MessageBoxParts makeMessageBox(const std::string& text, int style, const std::string& title, QWidget* parent) {
    const forms::BoxStyle s = forms::decodeStyle(style);
    MessageBoxParts parts;
    auto titled = std::make_unique<Placed<TitledMessageBox>>(parent);
    titled->fitTitle(titleText(title));
    parts.box = std::move(titled);
    QMessageBox& box = *parts.box;
    box.setTextFormat(Qt::PlainText);
    // A box never grows beyond the screen: a text too long for it is shown
    // wrapped and cut, and is there whole, to read and copy, in the details.
    // With the details shown the box is taller by their height: the text
    // cut for them leaves them that room.
    const QString full = qs(text);
    const QSize room = messageTextRoom(parent);
    QString shown;
    if (cutToRoom(full, box.font(), room, shown)) {
        box.setDetailedText(full);
        int details = 0;
        if (auto* edit = box.findChild<QTextEdit*>()) details = edit->parentWidget()->sizeHint().height();
        cutToRoom(full, box.font(), room - QSize(0, details), shown);
    }
    box.setText(shown);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.setIcon(boxIcon(s.icon));
    // Application and system modality alike block every window of ours; a
    // system-modal box also stays in front.
    box.setWindowModality(Qt::ApplicationModal);
    if (s.modality == forms::BoxModality::System) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    const std::vector<int> answers = forms::answers(s.buttons);
    const int escape = forms::escapeAnswer(s.buttons);
    const int defaultAnswer = forms::defaultAnswer(style);
    for (int answer : answers) {
        // Action roles keep Qt from guessing an escape button of its own:
        // Yes/No and Abort/Retry/Ignore must be answered.
        QPushButton* b = box.addButton(qs(forms::answerCaption(answer)), QMessageBox::ActionRole);
        parts.answers[b] = answer;
        if (answer == defaultAnswer) box.setDefaultButton(b);
        if (answer == escape) box.setEscapeButton(b);
    }
    // The native window is made at this size: a window manager that places
    // a dialog itself may place it by the size it was made at.
    box.adjustSize();
    return parts;
}

int runMessageBox(const std::string& text, int style, const std::string& title, QWidget* parent) {
    MessageBoxParts parts = makeMessageBox(text, style, title, parent);
    parts.box->exec();
    auto it = parts.answers.find(parts.box->clickedButton());
    if (it != parts.answers.end()) return it->second;
    const int escape = forms::escapeAnswer(forms::decodeStyle(style).buttons);
    return escape != 0 ? escape : forms::defaultAnswer(style);
}

QStringList nameFilters(const std::string& filter) {
    QStringList out;
    for (const forms::FilterEntry& e : forms::parseFilter(filter)) {
        // Qt reads the patterns from the last parentheses; the description
        // is shown as it is (the details are hidden).
        QString patterns = qs(e.pattern);
        patterns.replace(';', ' ');
        out << qs(e.description) + " (" + patterns.simplified() + ")";
    }
    return out;
}

QString startFolder(const std::string& dosFileName) {
    if (dosFileName.empty()) return {};
    try {
        const auto host = platform::Drives::current().resolve(dosFileName);
        const QFileInfo info(QString::fromStdString(host.string()));
        const QDir folder = info.isDir() ? QDir(info.filePath()) : info.dir();
        return folder.exists() ? folder.absolutePath() : QString();
    } catch (const std::exception&) {
        return {};
    }
}

namespace {

// The program names a file by a DOS path, so it can take only a file on one
// of its drives; any other choice is refused with a word on why, and the
// dialog stays open. A folder is still opened as the dialog opens it.
class DriveFileDialog : public Placed<QFileDialog> {
public:
    DriveFileDialog(QWidget* parent, const std::string& title)
        : Placed<QFileDialog>(parent, titleText(title)), title_(title) {}

    void accept() override {
        const QStringList chosen = selectedFiles();
        if (!chosen.isEmpty() && !QFileInfo(chosen.first()).isDir() &&
            platform::Drives::current().toDos(chosen.first().toStdString()).empty()) {
            runMessageBox(chosen.first().toStdString() +
                              "\n\nThis file is on none of the program's drives. Please choose a file on a drive.",
                          forms::mbstyle::okOnly | forms::mbstyle::exclamation, title_, this);
            return;
        }
        QFileDialog::accept();
    }

private:
    std::string title_;
};

}  // namespace

bool runOpenDialog(forms::CommonDialog& dialog, QWidget* parent) {
    DriveFileDialog box(parent, dialog.dialogTitle().empty() ? std::string("Open") : dialog.dialogTitle());
    box.setOption(QFileDialog::HideNameFilterDetails, true);
    box.setOption(QFileDialog::DontUseNativeDialog, true);
    box.setAcceptMode(QFileDialog::AcceptOpen);
    // 0x1000: the file must exist. Without it a typed name is returned as it is.
    box.setFileMode((dialog.flags() & 0x1000) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const QStringList filters = nameFilters(dialog.filter());
    if (!filters.isEmpty()) {
        box.setNameFilters(filters);
        const int index =
            dialog.filterIndex() >= 1 && dialog.filterIndex() <= filters.size() ? dialog.filterIndex() : 1;
        box.selectNameFilter(filters[index - 1]);
    }
    const QString folder = startFolder(dialog.fileName());
    if (!folder.isEmpty()) box.setDirectory(folder);
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return false;
    const std::string host = box.selectedFiles().first().toStdString();
    const std::string dos = platform::Drives::current().toDos(host);
    if (dos.empty()) return false;  // refused above; kept for a drive gone meanwhile
    dialog.setFileName(dos);
    if (!filters.isEmpty()) dialog.setFilterIndex(static_cast<int>(filters.indexOf(box.selectedNameFilter())) + 1);
    return true;
}

bool runColorDialog(forms::CommonDialog& dialog, QWidget* parent) {
    Placed<QColorDialog> box(toQColor(dialog.color()), parent);
    if (!dialog.dialogTitle().empty()) box.setWindowTitle(titleText(dialog.dialogTitle()));
    box.setOption(QColorDialog::DontUseNativeDialog, true);
    if (box.exec() != QDialog::Accepted) return false;
    dialog.setColor(toColor(box.selectedColor()));
    return true;
}

namespace {

// Qt's font dialog takes whole sizes only: its size box drops a typed point
// ("9.75" becomes 975) and it answers a whole size. Here the box takes a
// size as typed, with a point or a comma and at most two decimals, the
// sample shows it, and OK refuses, in the dialog, a size it cannot take.
class SizeTakingFontDialog : public Placed<QFontDialog> {
public:
    static constexpr double kSmallest = 1;
    static constexpr double kLargest = 512;  // the largest Qt's font dialog takes

    SizeTakingFontDialog(const QFont& initial, QWidget* parent) : Placed<QFontDialog>(initial, parent) {
        setOption(QFontDialog::DontUseNativeDialog, true);
        for (QLineEdit* edit : findChildren<QLineEdit*>()) {
            if (qobject_cast<const QIntValidator*>(edit->validator())) sizeBox_ = edit;
            else if (qobject_cast<QGroupBox*>(edit->parentWidget())) sample_ = edit;
        }
        if (!sizeBox_ || !sample_) return;  // another layout of Qt's: its whole sizes stand
        // Digits and one decimal separator; anything else is not typed at all.
        sizeBox_->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*([.,][0-9]*)?")), this));
        typed_ = initial.pointSizeF();
        sizeBox_->setText(sizeText(typed_));
        // Qt reads the box as a whole number and writes it back so when the
        // face or style changes; the typed size is put back after it.
        connect(sizeBox_, &QLineEdit::textChanged, this, [this](const QString& text) {
            typed_ = sizeOf(text).value_or(0);
            showTypedSize();
        });
        // Queued: a typed text reaches Qt's handler first, and this one must
        // see what the box's own handler made of it.
        connect(this, &QFontDialog::currentFontChanged, this, [this] { showTypedSize(); }, Qt::QueuedConnection);
        showTypedSize();
    }

    // The size typed, when the dialog can take it.
    static std::optional<double> sizeOf(QString text) {
        text.replace(',', '.');
        const qsizetype point = text.indexOf('.');
        if (text.isEmpty() || text == "." || (point >= 0 && text.size() - point - 1 > 2)) return std::nullopt;
        bool ok = false;
        const double size = text.toDouble(&ok);
        if (!ok || size < kSmallest || size > kLargest) return std::nullopt;
        return size;
    }

    static QString sizeText(double size) { return QString::number(size, 'g', 6); }

    std::optional<double> chosenSize() const {
        return sizeBox_ ? sizeOf(sizeBox_->text()) : std::optional<double>(selectedFont().pointSizeF());
    }

    void accept() override {
        if (!chosenSize()) {
            runMessageBox("The size \"" + (sizeBox_ ? sizeBox_->text() : QString()).toStdString() +
                              "\" cannot be taken.\n\nPlease type a size from 1 to 512 points,\nwith at most two "
                              "decimals, such as 9.75.",
                          forms::mbstyle::okOnly | forms::mbstyle::exclamation, windowTitle().toStdString(), this);
            sizeBox_->setFocus();
            sizeBox_->selectAll();
            return;
        }
        QFontDialog::accept();
    }

private:
    void showTypedSize() {
        if (!sizeBox_) return;
        if (const auto inBox = sizeOf(sizeBox_->text())) {
            typed_ = *inBox;  // typed, picked from the list or set by the program
        } else if (typed_ > 0 && sizeBox_->text() == "0") {
            // Qt's whole number for the fraction typed, written as the face
            // or the style changed.
            const QSignalBlocker quiet(sizeBox_);
            sizeBox_->setText(sizeText(typed_));
        }
        if (typed_ <= 0) return;
        QFont shown = sample_->font();
        if (shown.pointSizeF() == typed_) return;
        shown.setPointSizeF(typed_);
        sample_->setFont(shown);
    }

    QLineEdit* sizeBox_ = nullptr;
    QLineEdit* sample_ = nullptr;
    double typed_ = 0;  // the last size typed or chosen that the dialog takes; 0 for none
};

}  // namespace

bool runFontDialog(forms::CommonDialog& dialog, QWidget* parent) {
    forms::Font start;
    if (!dialog.fontName().empty()) start.name = dialog.fontName();
    start.size = dialog.fontSize() > 0 ? dialog.fontSize() : 8;
    start.bold = dialog.fontBold();
    start.italic = dialog.fontItalic();
    QFont initial = toQFont(start);
    // The dialog lists host faces: start it on the face the name maps to.
    const QString shownFace = QFontInfo(initial).family();
    initial.setFamily(shownFace);
    SizeTakingFontDialog box(initial, parent);
    if (!dialog.dialogTitle().empty()) box.setWindowTitle(titleText(dialog.dialogTitle()));
    if (box.exec() != QDialog::Accepted) return false;
    const QFont chosen = box.selectedFont();
    // The face the host shows for a name it lacks, left as it was, is the
    // name given: the user did not change it.
    if (dialog.fontName().empty() || chosen.family() != shownFace) dialog.setFontName(chosen.family().toStdString());
    dialog.setFontSize(box.chosenSize().value_or(chosen.pointSizeF()));
    dialog.setFontBold(chosen.bold());
    dialog.setFontItalic(chosen.italic());
    return true;
}

}  // namespace view
