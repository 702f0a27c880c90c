#pragma once
// The intrinsic controls: buttons, labels, text boxes, combo boxes, check
// boxes, frames, images, lines and progress bars.
//
// Properties that raised events in the old runtime raise them here too, and
// only on a real change: a check box's value raises Click, a text box's and
// a combo box's text raise Change.
#include <string>
#include <vector>

#include "forms/control.hpp"

namespace forms {

enum class ButtonStyle { Standard = 0, Graphical = 1 };
enum class Alignment { Left = 0, Right = 1, Center = 2 };
enum class ControlBorder { None = 0, FixedSingle = 1 };

class CommandButton : public Control {
public:
    CommandButton();
    const std::string& caption() const { return caption_; }
    void setCaption(std::string v);
    // Graphical: the picture stands above the caption and the back colour is
    // honoured; standard buttons keep the system's face.
    ButtonStyle style() const { return style_; }
    void setStyle(ButtonStyle v);
    const Picture& picture() const { return picture_; }
    void setPicture(Picture v);
    bool takesFocus() const override { return true; }

private:
    std::string caption_;
    ButtonStyle style_ = ButtonStyle::Standard;
    Picture picture_;
};

class Label : public Control {
public:
    Label();
    const std::string& caption() const { return caption_; }
    void setCaption(std::string v);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment v);
    bool autoSize() const { return autoSize_; }   // the renderer sizes it to its text
    void setAutoSize(bool v);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);
    ControlBorder borderStyle() const { return border_; }
    void setBorderStyle(ControlBorder v);
    bool transparent() const { return transparent_; }  // back style 0
    void setTransparent(bool v);

private:
    std::string caption_;
    Alignment alignment_ = Alignment::Left;
    bool autoSize_ = false;
    bool wordWrap_ = false;
    ControlBorder border_ = ControlBorder::None;
    bool transparent_ = false;
};

class TextBox : public Control {
public:
    TextBox();
    const std::string& text() const { return text_; }
    void setText(std::string v);   // Change on a real change
    bool takesFocus() const override { return true; }

private:
    std::string text_;
};

// An editable drop-down list: its text is independent of its items.
class ComboBox : public Control {
public:
    ComboBox();
    const std::string& text() const { return text_; }
    void setText(std::string v);   // Change on a real change
    void addItem(std::string item, int index = -1);  // appended unsorted; duplicates kept
    void removeItem(int index);
    void clear();                                     // items and text
    int listCount() const { return static_cast<int>(items_.size()); }
    const std::string& list(int index) const;        // throws std::out_of_range
    const std::vector<std::string>& items() const { return items_; }
    int listIndex() const { return listIndex_; }
    // Selecting an item copies it into the text and raises Click (no Change);
    // -1 clears the selection and leaves the text.
    void setListIndex(int index);
    bool takesFocus() const override { return true; }

private:
    std::string text_;
    std::vector<std::string> items_;
    int listIndex_ = -1;
};

class CheckBox : public Control {
public:
    static constexpr int Unchecked = 0;
    static constexpr int Checked = 1;
    static constexpr int Grayed = 2;
    CheckBox();
    const std::string& caption() const { return caption_; }
    void setCaption(std::string v);
    int value() const { return value_; }
    void setValue(int v);          // Click on a real change
    bool takesFocus() const override { return true; }

private:
    std::string caption_;
    int value_ = Unchecked;
};

class Frame : public Control {
public:
    Frame();
    const std::string& caption() const { return caption_; }
    void setCaption(std::string v);
    ControlBorder borderStyle() const { return border_; }
    void setBorderStyle(ControlBorder v);

private:
    std::string caption_;
    ControlBorder border_ = ControlBorder::FixedSingle;
};

class Image : public Control {
public:
    Image();
    const Picture& picture() const { return picture_; }
    void setPicture(Picture v);
    bool stretch() const { return stretch_; }  // false: the control takes the picture's size
    void setStretch(bool v);
    ControlBorder borderStyle() const { return border_; }
    void setBorderStyle(ControlBorder v);

private:
    Picture picture_;
    bool stretch_ = false;
    ControlBorder border_ = ControlBorder::None;
};

// A line from (x1, y1) to (x2, y2) in twips.
class Line : public Control {
public:
    Line();
    int x1() const { return x1_; }
    int y1() const { return y1_; }
    int x2() const { return x2_; }
    int y2() const { return y2_; }
    void setEnds(int x1, int y1, int x2, int y2);
    Color borderColor() const { return foreColor(); }
    int borderWidth() const { return borderWidth_; }  // pixels
    void setBorderWidth(int v);

private:
    int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    int borderWidth_ = 1;
};

class ProgressBar : public Control {
public:
    ProgressBar();
    double min() const { return min_; }
    double max() const { return max_; }
    double value() const { return value_; }
    void setMin(double v);
    void setMax(double v);
    // The old control refused a value outside min..max; so does this one
    // (std::out_of_range), rather than drawing nonsense.
    void setValue(double v);

private:
    double min_ = 0;
    double max_ = 100;
    double value_ = 0;
};

}  // namespace forms
