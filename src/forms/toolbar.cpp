/*
 * Toolbar buttons and separators are held through unique_ptr, so a ToolbarButton reference, or the
 * pointer placed in ButtonClick's EventArgs, stays valid as more buttons are added. Each entry
 * stores a pointer back to its toolbar and its 1-based index, both fixed when it is added. A
 * button's setters report through Toolbar::buttonChanged(), which builds paths such as
 * "button(3).visible". ImageList holds pictures addressed from 1, and its setters follow the same
 * rule of notifying only on a real change.
 */
#include "forms/toolbar.hpp"

#include <stdexcept>

namespace forms {

void ToolbarButton::setEnabled(bool v) {
    if (enabled_ == v) return;
    enabled_ = v;
    // toolbar_ is set by addButton and addSeparator, so only buttons created by a Toolbar may call
    // this.
    toolbar_->buttonChanged(*this, "enabled");
}

void ToolbarButton::setVisible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    toolbar_->buttonChanged(*this, "visible");
}

void ToolbarButton::setToolTipText(std::string v) {
    if (toolTip_ == v) return;
    toolTip_ = std::move(v);
    toolbar_->buttonChanged(*this, "toolTipText");
}

Toolbar::Toolbar() : Control(ControlKind::Toolbar) {}
Toolbar::~Toolbar() = default;

int Toolbar::addButton(std::string key, int image, std::string toolTip, std::string description) {
    auto b = std::make_unique<ToolbarButton>();
    b->toolbar_ = this;
    // The index is the count before the push plus 1. With two entries present, the new one gets 3,
    // which is also the value returned.
    b->index_ = buttonCount() + 1;
    b->key_ = std::move(key);
    b->image_ = image;
    b->toolTip_ = std::move(toolTip);
    b->description_ = std::move(description);
    buttons_.push_back(std::move(b));
    changed("buttons");
    return buttonCount();
}

int Toolbar::addSeparator() {
    auto b = std::make_unique<ToolbarButton>();
    b->toolbar_ = this;
    b->index_ = buttonCount() + 1;
    // A separator keeps the defaults: empty key, image 0 and empty tooltip.
    b->style_ = ToolbarButtonStyle::Separator;
    buttons_.push_back(std::move(b));
    changed("buttons");
    return buttonCount();
}

ToolbarButton& Toolbar::button(int index) {
    if (index < 1 || index > buttonCount()) throw std::out_of_range("toolbar button " + std::to_string(index));
    return *buttons_[static_cast<size_t>(index - 1)];
}

const ToolbarButton& Toolbar::button(int index) const {
    if (index < 1 || index > buttonCount()) throw std::out_of_range("toolbar button " + std::to_string(index));
    return *buttons_[static_cast<size_t>(index - 1)];
}

ToolbarButton* Toolbar::buttonByKey(const std::string& key) {
    for (auto& b : buttons_) {
        // Separators are skipped, and so is their empty key. With duplicate keys the first match
        // wins, and a key that is not found gives nullptr.
        if (!b->isSeparator() && b->key() == key) return b.get();
    }
    return nullptr;
}

void Toolbar::setImageList(std::string name) {
    if (imageList_ == name) return;
    imageList_ = std::move(name);
    changed("imageList");
}

void Toolbar::setAlign(Align a) {
    if (align_ == a) return;
    align_ = a;
    changed("align");
}

void Toolbar::setButtonSize(int width, int height) {
    // Only a change to either dimension sends the single "buttonSize" notice.
    if (buttonWidth_ == width && buttonHeight_ == height) return;
    buttonWidth_ = width;
    buttonHeight_ = height;
    changed("buttonSize");
}

void Toolbar::clickButton(int index) {
    // Unlike button(), an index out of range is ignored silently rather than throwing, as is any
    // click on a hidden or disabled toolbar.
    if (!visible() || !enabled() || index < 1 || index > buttonCount()) return;
    const ToolbarButton& b = button(index);
    // The entry's own enabled and visible flags are checked separately from the toolbar's.
    if (b.isSeparator() || !b.enabled() || !b.visible()) return;
    EventArgs args;
    args.toolbarButton = &b;
    raise(Event::ButtonClick, args);
}

void Toolbar::buttonChanged(const ToolbarButton& b, std::string_view property) {
    // Example: button 4 changing its tooltip reports "button(4).toolTipText".
    changed("button(" + std::to_string(b.index()) + ")." + std::string(property));
}

ImageList::ImageList() : Control(ControlKind::ImageList) {}

int ImageList::addImage(Picture p) {
    images_.push_back(std::move(p));
    changed("images");
    return imageCount();
}

const Picture& ImageList::image(int index) const {
    if (index < 1 || index > imageCount()) throw std::out_of_range("image list image " + std::to_string(index));
    return images_[static_cast<size_t>(index - 1)];
}

void ImageList::setMaskColor(Color c) {
    if (maskColor_ == c) return;
    maskColor_ = c;
    changed("maskColor");
}

void ImageList::setUseMaskColor(bool v) {
    if (useMask_ == v) return;
    useMask_ = v;
    changed("useMaskColor");
}

void ImageList::setImageSize(int width, int height) {
    if (imageWidth_ == width && imageHeight_ == height) return;
    imageWidth_ = width;
    imageHeight_ = height;
    changed("imageSize");
}

}  // namespace forms
