#pragma once
// The toolbar with its buttons, and the image list it takes its images from.
#include <memory>
#include <string>
#include <vector>

#include "forms/control.hpp"

namespace forms {

class Toolbar;

enum class ToolbarButtonStyle { Default = 0, Separator = 3 };

// One entry of a toolbar. Buttons are addressed from 1, separators counted.
class ToolbarButton {
public:
    int index() const { return index_; }
    ToolbarButtonStyle style() const { return style_; }
    bool isSeparator() const { return style_ == ToolbarButtonStyle::Separator; }
    const std::string& key() const { return key_; }
    int image() const { return image_; }  // 1-based index into the image list; 0 none
    const std::string& toolTipText() const { return toolTip_; }
    const std::string& description() const { return description_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool v);
    bool visible() const { return visible_; }
    void setVisible(bool v);
    void setToolTipText(std::string v);
    Toolbar& toolbar() const { return *toolbar_; }

private:
    friend class Toolbar;
    Toolbar* toolbar_ = nullptr;
    int index_ = 0;
    ToolbarButtonStyle style_ = ToolbarButtonStyle::Default;
    std::string key_;
    int image_ = 0;
    std::string toolTip_;
    std::string description_;
    bool enabled_ = true;
    bool visible_ = true;
};

class Toolbar : public Control {
public:
    Toolbar();
    ~Toolbar() override;
    // Appends a push button or a separator; returns its index (from 1).
    int addButton(std::string key, int image, std::string toolTip, std::string description);
    int addSeparator();
    int buttonCount() const { return static_cast<int>(buttons_.size()); }
    ToolbarButton& button(int index);               // 1-based; throws std::out_of_range
    const ToolbarButton& button(int index) const;
    ToolbarButton* buttonByKey(const std::string& key);

    const std::string& imageList() const { return imageList_; }  // name of an ImageList on the form
    void setImageList(std::string name);
    Align align() const { return align_; }
    void setAlign(Align a);
    // Button size in twips (the renderer's hint).
    int buttonWidth() const { return buttonWidth_; }
    int buttonHeight() const { return buttonHeight_; }
    void setButtonSize(int width, int height);

    // A click on a button, as the user makes it: nothing for a disabled,
    // hidden or separator entry; otherwise ButtonClick with the button.
    void clickButton(int index);

private:
    friend class ToolbarButton;
    void buttonChanged(const ToolbarButton& b, std::string_view property);
    std::vector<std::unique_ptr<ToolbarButton>> buttons_;
    std::string imageList_;
    Align align_ = Align::Top;
    int buttonWidth_ = 585;
    int buttonHeight_ = 570;
};

class ImageList : public Control {
public:
    ImageList();
    int addImage(Picture p);                        // returns its index (from 1)
    int imageCount() const { return static_cast<int>(images_.size()); }
    const Picture& image(int index) const;          // 1-based; throws std::out_of_range
    // The colour drawn transparent when useMaskColor is on.
    Color maskColor() const { return maskColor_; }
    void setMaskColor(Color c);
    bool useMaskColor() const { return useMask_; }
    void setUseMaskColor(bool v);
    int imageWidth() const { return imageWidth_; }   // pixels
    int imageHeight() const { return imageHeight_; }
    void setImageSize(int width, int height);

private:
    std::vector<Picture> images_;
    Color maskColor_ = rgb(0xC0, 0xC0, 0xC0);
    bool useMask_ = true;
    int imageWidth_ = 32;
    int imageHeight_ = 32;
};

}  // namespace forms
