#include "view/text_views.hpp"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <limits>

#include "forms/basic_controls.hpp"
#include "forms/gestures.hpp"
#include "view/button_views.hpp"
#include "view/form_window.hpp"
#include "view/host_look.hpp"
#include "view/text_fit.hpp"
#include "view/plain_text.hpp"

namespace view {

void applyEditColors(QWidget* w, forms::Color back, forms::Color fore) {
    QPalette pal = w->palette();
    const QColor b = toQColor(back);
    const QColor f = toQColor(fore);
    if (pal.color(QPalette::Base) == b && pal.color(QPalette::Text) == f) return;
    pal.setColor(QPalette::Base, b);
    pal.setColor(QPalette::Text, f);
    w->setPalette(pal);
}

LabelView::LabelView(FormWindow& window, const forms::Control& c)
    : ControlView(window, c), label_(new QLabel(window.clientArea())) {
    label_->setTextFormat(Qt::PlainText);
    label_->setIndent(0);
    setWidget(label_);
}

// A label's access key moves the focus to the control that follows it in
// tab order.
QWidget* LabelView::buddyFor(const forms::Control& c) const {
    const forms::Control* best = nullptr;
    for (forms::Control* other : window_.form().controls()) {
        if (!other->takesFocus() || other->tabIndex() <= c.tabIndex()) continue;
        if (!window_.controlWidget(other->name(), other->index())) continue;
        if (!best || other->tabIndex() < best->tabIndex()) best = other;
    }
    return best ? window_.controlWidget(best->name(), best->index()) : nullptr;
}

// The host's faces run wider than the old ones, so a label laid out to just
// hold its text in the old face may not hold it in ours. Rather than lose the
// end of the text, such a label draws it a little smaller (down to 80 %).
void LabelView::fitFont(const forms::Label& l, const QString& text, bool wrap) {
    const QFont base = toQFont(l.font());
    const QRect box = label_->contentsRect();
    QFont font = base;
    for (int step = 0; step <= 4; ++step) {
        font.setPointSizeF(base.pointSizeF() * (1.0 - 0.05 * step));
        const QFontMetrics fm(font);
        const bool fits =
            wrap
                ? fm.boundingRect(QRect(0, 0, box.width(), 1 << 20), Qt::TextWordWrap, text).height() <= box.height()
                : fm.horizontalAdvance(text) <= box.width();
        if (fits) break;
    }
    if (label_->font() != font) label_->setFont(font);
}

void LabelView::applyOwn(const forms::Control& c) {
    const auto& l = static_cast<const forms::Label&>(c);
    QWidget* buddy = forms::accessKey(l.caption()) ? buddyFor(c) : nullptr;
    // Without a control to move to, the marks would show as they are.
    const QString text = buddy ? shownText(l.caption()) : plainText(l.caption());
    if (label_->buddy() != buddy) label_->setBuddy(buddy);

    Qt::Alignment align = Qt::AlignTop;
    switch (l.alignment()) {
    case forms::Alignment::Left: align |= Qt::AlignLeft; break;
    case forms::Alignment::Right: align |= Qt::AlignRight; break;
    case forms::Alignment::Center: align |= Qt::AlignHCenter; break;
    }
    if (label_->alignment() != align) label_->setAlignment(align);
    // A label of fixed size wraps its text within its width; one that sizes
    // itself wraps only when told to, and then grows downwards. A fixed label
    // only one line high keeps to that line: the host's faces run a little
    // wider than the old ones, and a wrapped second line would not show at all.
    const bool roomForTwo = px(l.height()) >= 2 * label_->fontMetrics().lineSpacing();
    const bool wrap = l.autoSize() ? l.wordWrap() : roomForTwo;
    if (label_->wordWrap() != wrap) label_->setWordWrap(wrap);
    const int frame =
        l.borderStyle() == forms::ControlBorder::FixedSingle ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame;
    if (label_->frameStyle() != frame) label_->setFrameStyle(frame);
    applyColors(label_, l.backColor(), l.foreColor(), !l.transparent());
    if (!l.autoSize()) fitFont(l, text, wrap);
    // A text too long for a one-line label even so (a long game name) is cut
    // at its end rather than at both, and the tooltip holds the whole of it.
    const bool cut = !l.autoSize() && !wrap && !buddy;
    const QString shown = cut ? elideRight(text, label_->fontMetrics(), label_->contentsRect().width()) : text;
    if (label_->text() != shown) label_->setText(shown);
    if (shown != text && l.toolTipText().empty() && label_->toolTip() != text) label_->setToolTip(text);
    if (l.autoSize()) {
        QRect r = label_->geometry();  // the layout's place, set just before
        if (l.wordWrap()) {
            r.setHeight(label_->heightForWidth(r.width()));
        } else {
            // A label sized to its text grows from the edge its text is
            // aligned to, so labels lined up by their right edges stay so
            // whatever the host font's widths.
            const QSize hint = label_->sizeHint();
            const int right = r.right();
            const int centre = r.center().x();
            r.setSize(hint);
            if (l.alignment() == forms::Alignment::Right) r.moveRight(right);
            if (l.alignment() == forms::Alignment::Center) r.moveLeft(centre - hint.width() / 2);
        }
        if (label_->geometry() != r) label_->setGeometry(r);
    }
}

TextBoxView::TextBoxView(FormWindow& window, const forms::Control& c)
    : ControlView(window, c), edit_(new QLineEdit(window.clientArea())) {
    setWidget(edit_);
    QObject::connect(edit_, &QLineEdit::textEdited, [this](const QString& text) {
        const std::string typed = text.toStdString();
        gesture([&](forms::Form& f, const std::string& name, int index) {
            forms::gesture::changeText(f, name, typed, index);
        });
    });
}

void TextBoxView::applyOwn(const forms::Control& c) {
    const auto& t = static_cast<const forms::TextBox&>(c);
    const QString text = qs(t.text());
    if (edit_->text() != text) {
        const int cursor = edit_->cursorPosition();
        edit_->setText(text);
        edit_->setCursorPosition(std::min(cursor, static_cast<int>(text.size())));
    }
    applyEditColors(edit_, t.backColor(), t.foreColor());
}

ComboBoxView::ComboBoxView(FormWindow& window, const forms::Control& c)
    : ControlView(window, c), combo_(new QComboBox(window.clientArea())) {
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    // The text acted on is the text shown, as typed: no completion from the
    // list, and Enter does not swap what was typed for an item that matches
    // it without regard to case (Qt does that only while duplicates are off).
    combo_->setCompleter(nullptr);
    combo_->setDuplicatesEnabled(true);
    combo_->setMaxVisibleItems(8);
    setWidget(combo_);
    QObject::connect(combo_->lineEdit(), &QLineEdit::textEdited, [this](const QString& text) {
        const std::string typed = text.toStdString();
        gesture([&](forms::Form& f, const std::string& name, int index) {
            forms::gesture::changeText(f, name, typed, index);
        });
    });
    QObject::connect(combo_, &QComboBox::activated, [this](int item) {
        gesture([&](forms::Form& f, const std::string& name, int index) {
            forms::gesture::selectListItem(f, name, item, index);
        });
    });
}

void ComboBoxView::applyOwn(const forms::Control& c) {
    const auto& cb = static_cast<const forms::ComboBox&>(c);
    QSignalBlocker block(combo_);
    bool same = combo_->count() == cb.listCount();
    // Items are picked by their place, so a cut item still picks the whole text.
    for (int i = 0; same && i < cb.listCount(); ++i) same = combo_->itemText(i) == shownText(cb.list(i));
    if (!same) {
        combo_->clear();
        for (const std::string& item : cb.items()) combo_->addItem(shownText(item));
    }
    if (combo_->currentIndex() != cb.listIndex()) combo_->setCurrentIndex(cb.listIndex());
    // The text stands apart from the list: set it last. A name cut here is
    // still acted on whole unless the user edits it.
    const QString text = shownText(cb.text());
    if (combo_->currentText() != text) {
        const int cursor = combo_->lineEdit()->cursorPosition();
        combo_->setEditText(text);
        combo_->lineEdit()->setCursorPosition(std::min(cursor, static_cast<int>(text.size())));
    }
    applyEditColors(combo_, cb.backColor(), cb.foreColor());
}

}  // namespace view
