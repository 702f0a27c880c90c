// A form's window: controls at their twip positions with their texts, and
// the window's own properties.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QTabBar>

#include "platform/pictures.hpp"
#include "view/host_look.hpp"
#include "view/tab_view.hpp"
#include "view_fixture.hpp"

namespace viewtest {
namespace {

using forms::Layout;

// The window's 6000 by 4500 twips make a 400 by 300 pixel client area at 15 twips a pixel. Tab
// indexes 0 and 1 make GameName the next control after Prompt, which the buddy check relies on.
void sampleLayout(TestForm&, Layout& l) {
    l.window().caption("Sample Window").border(forms::BorderStyle::FixedSingle).bounds(1500, 1200, 6000, 4500);
    l.add<forms::Label>("Prompt").caption("&Name:").bounds(120, 120, 1215, 255).tabIndex(0);
    l.add<forms::TextBox>("GameName").text("Chess").bounds(1440, 120, 2295, 285).tabIndex(1);
    l.add<forms::CommandButton>("OK").caption("&OK").bounds(1560, 3600, 1215, 495).tabIndex(2);
    l.add<forms::CheckBox>("ShowWindow").caption("Show this window in the future").bounds(120, 3000, 3600, 255);
    l.add<forms::Frame>("Options").caption("Options").bounds(120, 600, 3000, 1500);
    // These bounds count from the Options frame's corner.
    l.add<forms::CheckBox>("Inside").caption("Inside").bounds(150, 300, 1500, 255).inside("Options");
    l.add<forms::ComboBox>("Games").text("Maze").item("Maze").item("Chess").bounds(3300, 600, 2400, 315);
    l.add<forms::TabControl>("Tabs").tab("First").tab("Second").bounds(3300, 1200, 2500, 1500);
    // Each label sits on one tab page of Tabs, by page index.
    l.add<forms::Label>("OnFirst").caption("one").bounds(150, 600, 900, 255).inside("Tabs", 0);
    l.add<forms::Label>("OnSecond").caption("two").bounds(150, 600, 900, 255).inside("Tabs", 1);
}

// A control's expected pixel rectangle and text.
struct Placed {
    const char* name;
    QRect rect;
    const char* text;  // nullptr: not checked
};

// Returns the first match in this order. Check boxes and push buttons both fall under
// QAbstractButton. A frame's text is its group box title. Any other widget gives an empty string.
QString widgetText(QWidget* w) {
    if (auto* l = dynamic_cast<QLabel*>(w)) return l->text();
    if (auto* e = dynamic_cast<QLineEdit*>(w)) return e->text();
    if (auto* b = dynamic_cast<QAbstractButton*>(w)) return b->text();
    if (auto* c = dynamic_cast<QComboBox*>(w)) return c->currentText();
    if (auto* g = dynamic_cast<QGroupBox*>(w)) return g->title();
    return {};
}

TEST_F(ViewTest, ControlsStandAtTheirTwipPositionsWithTheirTexts) {
    TestForm form("Sample", sampleLayout);
    showForm(form);
    view::FormWindow* w = window(form);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Sample Window");
    EXPECT_EQ(w->clientArea()->size(), QSize(400, 300));

    // Each rectangle is the twips in the layout divided by 15: GameName's 1440, 120, 2295, 285
    // becomes 96, 8, 153, 19.
    const Placed table[] = {
        {"Prompt", {8, 8, 81, 17}, "&Name:"},
        {"GameName", {96, 8, 153, 19}, "Chess"},
        {"OK", {104, 240, 81, 33}, "&OK"},
        {"ShowWindow", {8, 200, 240, 17}, "Show this window in the future"},
        {"Options", {8, 40, 200, 100}, "Options"},
        {"Inside", {10, 20, 100, 17}, "Inside"},  // from the frame's corner
        {"Games", {220, 40, 160, 21}, "Maze"},
        {"OnFirst", {10, 40, 60, 17}, "one"},     // from the tab control's corner
    };
    for (const Placed& p : table) {
        SCOPED_TRACE(p.name);
        QWidget* c = widget(form, p.name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->geometry(), p.rect);
        // A row with a null text has its position checked but not its text.
        if (p.text) {
            EXPECT_EQ(widgetText(c), p.text);
        }
    }
    // The frame's controls must be child widgets of the frame's widget.
    EXPECT_EQ(widget(form, "Inside")->parentWidget(), widget(form, "Options"));
    // Only the current tab's controls show.
    EXPECT_TRUE(widget(form, "OnFirst")->isVisible());
    EXPECT_FALSE(widget(form, "OnSecond")->isVisible());
    // The label's access key leads to the next control in tab order.
    EXPECT_EQ(widget<QLabel>(form, "Prompt")->buddy(), widget(form, "GameName"));
}

// A fixed border makes the minimum size equal the maximum size, which is what keeps the window
// from being resized. In both windows, 3000 by 1500 twips comes to 200 by 100 pixels.
TEST_F(ViewTest, FixedBorderIsNotResizableAndSizableIs) {
    TestForm fixed(
        "Fixed", [](TestForm&, Layout& l) { l.window().border(forms::BorderStyle::FixedDialog).size(3000, 1500); });
    TestForm sizable("Sizable",
                     [](TestForm&, Layout& l) { l.window().border(forms::BorderStyle::Sizable).size(3000, 1500); });
    showForm(fixed);
    showForm(sizable);
    EXPECT_EQ(window(fixed)->minimumSize(), window(fixed)->maximumSize());
    EXPECT_EQ(window(fixed)->size(), QSize(200, 100));
    EXPECT_NE(window(sizable)->minimumSize(), window(sizable)->maximumSize());
    EXPECT_EQ(window(sizable)->clientArea()->size(), QSize(200, 100));
}

TEST_F(ViewTest, MaximizedAndCentredWindows) {
    TestForm big("Big", [](TestForm&, Layout& l) {
        l.window().state(forms::WindowState::Maximized).bounds(2565, 1470, 8880, 6510);
    });
    TestForm centred("Centred", [](TestForm&, Layout& l) {
        l.window()
            .border(forms::BorderStyle::FixedSingle)
            .startUp(forms::StartUpPosition::CenterScreen)
            .size(3000, 1500);
    });
    showForm(big);
    showForm(centred);
    EXPECT_TRUE(window(big)->isMaximized());
    // frameGeometry includes the window's frame, so the centring check measures the whole window
    // against the screen's available area. Two pixels of slack allow for rounding.
    const QRect screen = window(centred)->screen()->availableGeometry();
    const QPoint middle = window(centred)->frameGeometry().center();
    EXPECT_LE(std::abs(middle.x() - screen.center().x()), 2);
    EXPECT_LE(std::abs(middle.y() - screen.center().y()), 2);
}

TEST_F(ViewTest, WindowPictureLiesAtTheTopLeftOverTheBackColor) {
    TestForm form("Pictured", [](TestForm&, Layout& l) {
        l.window()
            .border(forms::BorderStyle::FixedSingle)
            .size(3000, 1500)
            .backColor(forms::rgb(0, 0, 128))
            .picture(platform::resource::programIcon);
    });
    showForm(form);
    const QImage shot = window(form)->clientArea()->grab().toImage();
    const QPixmap icon = view::loadPicture(platform::resource::programIcon);
    ASSERT_FALSE(icon.isNull());
    // What the client area should show: navy, the icon over it at the corner.
    QImage expected(shot.size(), shot.format());
    expected.fill(QColor(0, 0, 128));
    {
        QPainter p(&expected);
        p.drawPixmap(0, 0, icon);
    }
    // The points are the icon's middle, a point near the left edge, and one just right of the
    // icon.
    for (const QPoint at :
         {QPoint(icon.width() / 2, icon.height() / 2), QPoint(5, 20), QPoint(icon.width() + 5, 5)}) {
        EXPECT_EQ(shot.pixel(at), expected.pixel(at)) << at.x() << "," << at.y();
    }
    // Past the icon in both directions, only the back colour shows.
    EXPECT_EQ(shot.pixelColor(icon.width() + 5, icon.height() + 5), QColor(0, 0, 128));
}

// kind set to AnyStyle would accept any resolved family, but none of the three rows uses it.
struct FaceCase {
    const char* windowsName;
    QFont::StyleHint kind;
};

class ViewFontMapping : public ViewTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(ViewFontMapping, WindowsFacesMapToTheNearestHostFaceAndKeepTheirName) {
    const FaceCase fc = GetParam();
    TestForm form("Fonts", [&](TestForm&, Layout& l) {
        l.add<forms::CommandButton>("B")
            .caption("Text")
            .bounds(0, 0, 1215, 495)
            .font(fc.windowsName, 9.75, true, true);
    });
    showForm(form);
    const QFont f = widget(form, "B")->font();
    EXPECT_DOUBLE_EQ(f.pointSizeF(), 9.75);
    EXPECT_TRUE(f.bold());
    EXPECT_TRUE(f.italic());
    // QFontInfo gives the family actually resolved on this host, which may differ from the one
    // requested.
    const QString family = QFontInfo(f).family();
    const QStringList wanted = view::hostFamilies(fc.windowsName);
    EXPECT_TRUE(wanted.contains(family) || fc.kind == QFont::AnyStyle) << family.toStdString();
    // The model keeps the Windows face name even though a host family draws the text.
    EXPECT_EQ(form.control("B").font().name, fc.windowsName);
}

INSTANTIATE_TEST_SUITE_P(Faces, ViewFontMapping,
                         ::testing::Values(FaceCase{"MS Sans Serif", QFont::SansSerif},
                                           FaceCase{"Times New Roman", QFont::Serif},
                                           FaceCase{"Arial", QFont::SansSerif}));

TEST(ViewFontFamilies, SansAndSerifFacesDiffer) {
    // With no fixture, the QApplication must be created here before fonts can be looked up.
    application();
    EXPECT_NE(view::hostFamilies("MS Sans Serif"), view::hostFamilies("Times New Roman"));
    // The lookup ignores case, and both names resolve to the same families.
    EXPECT_EQ(view::hostFamilies("ms sans serif"), view::hostFamilies("Arial"));
}

}  // namespace
}  // namespace viewtest
