// A graphical button painted again after one of the things its face is drawn
// from has changed shows the change, exactly as a button that had it from the
// start: a face kept from an earlier paint is never shown stale.
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <memory>
#include <ostream>

#include "view/graphical_button.hpp"
#include "view_fixture.hpp"

namespace viewtest {
namespace {

// Checks that a graphical view::GraphicalButton shows a change to anything its face is drawn from
// when it is painted again. Each entry of kChanges is a named change. The test grabs a button
// once, applies the change and grabs it again. The new image must differ from the first and must
// equal the image of a fresh button given the same change before its first grab. PrintTo and the
// instantiation's name generator both use the case name, so failures and test names read by
// change.
struct FaceChange {
    const char* name;
    std::function<void(view::GraphicalButton&)> change;
};

// gtest prints a parameter through PrintTo, so only the case name shows instead of the bytes of
// the std::function.
void PrintTo(const FaceChange& c, std::ostream* os) { *os << c.name; }

// A square pixmap of one colour, size pixels on each side.
QPixmap picture(Qt::GlobalColor color, int size) {
    QPixmap p(size, size);
    p.fill(color);
    return p;
}

const FaceChange kChanges[] = {
    {"Caption", [](view::GraphicalButton& b) { b.setText("&Chess"); }},
    {"LongCaption", [](view::GraphicalButton& b) { b.setText("A caption far too long for one line of it"); }},
    {"Font", [](view::GraphicalButton& b) { b.setFont(QFont("Times New Roman", 14, QFont::Bold)); }},
    {"Bold",
     [](view::GraphicalButton& b) {
    QFont f = b.font();
    // Toggled rather than set, so the face changes whatever the starting weight.
    f.setBold(!f.bold());
    b.setFont(f);
}},
    {"Italic",
     [](view::GraphicalButton& b) {
    QFont f = b.font();
    f.setItalic(true);
    b.setFont(f);
}},
    {"BackColor", [](view::GraphicalButton& b) { b.setBackColor(QColor(0, 128, 0)); }},
    {"ForeColor", [](view::GraphicalButton& b) { b.setForeColor(QColor(255, 0, 0)); }},
    {"Picture", [](view::GraphicalButton& b) { b.setPicture(picture(Qt::blue, 24)); }},
    {"NoPicture", [](view::GraphicalButton& b) { b.setPicture(QPixmap()); }},
    {"Disabled", [](view::GraphicalButton& b) { b.setEnabled(false); }},
    {"PressedDown", [](view::GraphicalButton& b) { b.setDown(true); }},
    {"Size", [](view::GraphicalButton& b) { b.resize(120, 80); }},
    {"Palette",
     [](view::GraphicalButton& b) {
    QPalette pal = b.palette();
    pal.setColor(QPalette::Light, QColor(255, 255, 0));
    pal.setColor(QPalette::Shadow, QColor(0, 0, 255));
    b.setPalette(pal);
}},
};

class GraphicalFaces : public ViewTest, public ::testing::WithParamInterface<FaceChange> {
protected:
    // A graphical button as the board's: a caption, a picture, its own colour.
    std::unique_ptr<view::GraphicalButton> button() {
        // Every button starts from the same face: a caption, a back colour, a red 16-pixel picture
        // and an 81 by 57 size.
        auto b = std::make_unique<view::GraphicalButton>(&host);
        b->setGraphical(true);
        b->setText("Maze");
        b->setBackColor(QColor(200, 220, 255));
        b->setPicture(picture(Qt::red, 16));
        b->setGeometry(0, 0, 81, 57);
        return b;
    }
    QWidget host;
};

TEST_P(GraphicalFaces, AChangeIsShownAsAButtonMadeWithItShowsIt) {
    const FaceChange& c = GetParam();
    auto painted = button();
    // grab() paints the button, so the second grab paints again over a face already drawn once.
    const QImage before = painted->grab().toImage();
    c.change(*painted);
    const QImage after = painted->grab().toImage();

    // Made after the first button was changed, then changed before its own first paint, so it
    // holds nothing from an earlier face.
    auto fresh = button();
    c.change(*fresh);
    EXPECT_NE(after, before) << "the change did not reach the screen";
    EXPECT_EQ(after, fresh->grab().toImage());
}

INSTANTIATE_TEST_SUITE_P(Each, GraphicalFaces, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace viewtest
