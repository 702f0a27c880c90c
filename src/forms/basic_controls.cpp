/*
 * Setters of the intrinsic controls: each stores its value through assign and calls changed with
 * the property's name only when the value differs, so setting the same value twice notifies and
 * raises nothing. The text, value and list-index setters raise their event after the change
 * notification. Range checks throw std::out_of_range before anything is stored.
 */
#include "forms/basic_controls.hpp"

#include "forms/assign.hpp"
#include <stdexcept>

namespace forms {

using detail::assign;

CommandButton::CommandButton() : Control(ControlKind::CommandButton) {}
void CommandButton::setCaption(std::string v) {
    if (assign(caption_, std::move(v))) changed("caption");
}
void CommandButton::setStyle(ButtonStyle v) {
    if (assign(style_, v)) changed("style");
}
void CommandButton::setPicture(Picture v) {
    if (assign(picture_, std::move(v))) changed("picture");
}

Label::Label() : Control(ControlKind::Label) {}
void Label::setCaption(std::string v) {
    if (assign(caption_, std::move(v))) changed("caption");
}
void Label::setAlignment(Alignment v) {
    if (assign(alignment_, v)) changed("alignment");
}
void Label::setAutoSize(bool v) {
    if (assign(autoSize_, v)) changed("autoSize");
}
void Label::setWordWrap(bool v) {
    if (assign(wordWrap_, v)) changed("wordWrap");
}
void Label::setBorderStyle(ControlBorder v) {
    if (assign(border_, v)) changed("borderStyle");
}
void Label::setTransparent(bool v) {
    if (assign(transparent_, v)) changed("transparent");
}

TextBox::TextBox() : Control(ControlKind::TextBox) {
    setBackColor(syscolor::windowBackground);
    setForeColor(syscolor::windowText);
}
void TextBox::setText(std::string v) {
    // An unchanged text returns before Change, so a Change handler that writes back the same text
    // does not call itself again.
    if (!assign(text_, std::move(v))) return;
    changed("text");
    raise(Event::Change);
}

ComboBox::ComboBox() : Control(ControlKind::ComboBox) {
    setBackColor(syscolor::windowBackground);
    setForeColor(syscolor::windowText);
}
void ComboBox::setText(std::string v) {
    if (!assign(text_, std::move(v))) return;
    changed("text");
    raise(Event::Change);
}
void ComboBox::addItem(std::string item, int index) {
    // An index of -1 (the default) or one past the end appends: with three items, addItem("x", 7)
    // makes "x" the fourth.
    if (index < 0 || index >= listCount()) items_.push_back(std::move(item));
    else items_.insert(items_.begin() + index, std::move(item));
    changed("list");
}
void ComboBox::removeItem(int index) {
    if (index < 0 || index >= listCount()) throw std::out_of_range("combo box item " + std::to_string(index));
    items_.erase(items_.begin() + index);
    // The selection follows its item: removing index 1 while 3 is selected moves the selection to
    // 2; removing the selected item leaves none selected and keeps the text.
    if (listIndex_ == index) listIndex_ = -1;
    else if (listIndex_ > index) --listIndex_;
    changed("list");
}
void ComboBox::clear() {
    items_.clear();
    listIndex_ = -1;
    changed("list");
    // The text is cleared last through setText, so Change is raised only when the text was not
    // already empty.
    setText("");
}
const std::string& ComboBox::list(int index) const {
    if (index < 0 || index >= listCount()) throw std::out_of_range("combo box item " + std::to_string(index));
    return items_[static_cast<size_t>(index)];
}
void ComboBox::setListIndex(int index) {
    if (index < -1 || index >= listCount()) throw std::out_of_range("combo box index " + std::to_string(index));
    if (!assign(listIndex_, index)) return;
    changed("listIndex");
    // Index -1 clears only the selection; the text is kept.
    if (index < 0) return;
    // A choice from the list raises Click, not Change, as the old control did.
    if (assign(text_, items_[static_cast<size_t>(index)])) changed("text");
    // Click is raised for every new index, even when the item equals the current text.
    raise(Event::Click);
}

CheckBox::CheckBox() : Control(ControlKind::CheckBox) {}
void CheckBox::setCaption(std::string v) {
    if (assign(caption_, std::move(v))) changed("caption");
}
void CheckBox::setValue(int v) {
    // Values outside Unchecked..Grayed (0..2) throw before anything is stored.
    if (v < Unchecked || v > Grayed) throw std::out_of_range("check box value " + std::to_string(v));
    if (!assign(value_, v)) return;
    changed("value");
    raise(Event::Click);
}

Frame::Frame() : Control(ControlKind::Frame) {}
void Frame::setCaption(std::string v) {
    if (assign(caption_, std::move(v))) changed("caption");
}
void Frame::setBorderStyle(ControlBorder v) {
    if (assign(border_, v)) changed("borderStyle");
}

Image::Image() : Control(ControlKind::Image) {}
void Image::setPicture(Picture v) {
    if (assign(picture_, std::move(v))) changed("picture");
}
void Image::setStretch(bool v) {
    if (assign(stretch_, v)) changed("stretch");
}
void Image::setBorderStyle(ControlBorder v) {
    if (assign(border_, v)) changed("borderStyle");
}

Line::Line() : Control(ControlKind::Line) { setForeColor(syscolor::windowText); }
void Line::setEnds(int x1, int y1, int x2, int y2) {
    // Bitwise | rather than || so that all four ends are stored even after an earlier one changed;
    // one "ends" notification covers them all.
    bool c = assign(x1_, x1) | assign(y1_, y1) | assign(x2_, x2) | assign(y2_, y2);
    if (c) changed("ends");
}
void Line::setBorderWidth(int v) {
    if (assign(borderWidth_, v)) changed("borderWidth");
}

ProgressBar::ProgressBar() : Control(ControlKind::ProgressBar) {}
void ProgressBar::setMin(double v) {
    if (v > max_) throw std::out_of_range("progress bar minimum above its maximum");
    if (!assign(min_, v)) return;
    changed("min");
    // Raising the minimum pulls the value up with it: with min 0, max 100 and value 10, setMin(20)
    // sets the value to 20 through setValue.
    if (value_ < min_) setValue(min_);
}
void ProgressBar::setMax(double v) {
    if (v < min_) throw std::out_of_range("progress bar maximum below its minimum");
    if (!assign(max_, v)) return;
    changed("max");
    if (value_ > max_) setValue(max_);
}
void ProgressBar::setValue(double v) {
    if (v < min_ || v > max_) throw std::out_of_range("progress bar value outside its range");
    if (assign(value_, v)) changed("value");
}

}  // namespace forms
