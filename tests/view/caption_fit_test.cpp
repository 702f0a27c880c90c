// Names too long for their button. A graphical button draws its picture
// clear of its caption and its caption clear of the focus rectangle,
// measured on the painted button. A picture of such buttons is left in the
// build folder (view_long_captions.png).
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <filesystem>
#include <string>
#include <vector>

#include "view/graphical_button.hpp"
#include "view/host_look.hpp"
#include "view/text_fit.hpp"
#include "view_fixture.hpp"
#include "view_support/modal_watch.hpp"

namespace viewtest {
namespace {

const std::string kForty = "The Quite Extraordinarily Long Game Name";  // 40 characters
const std::vector<std::string> kCaptions = {
    "Chess", kForty,
    "Aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaag",  // 40, no place to break
    "Jiggly Puzzle Gym & Yoga Playground Quiz",  // 40, descenders, a literal "&"
};
constexpr forms::Color kBlue = 0x00FF0000;  // 0x00BBGGRR
constexpr forms::Color kWhite = 0x00FFFFFF;

// Caption ink is clearly bluer than it is red or green: pure blue (0,0,255) passes, a blend such
// as (120,120,255) at an anti-aliased edge passes too, and white (255,255,255) fails.
bool isCaption(QRgb c) { return qBlue(c) - qRed(c) > 60 && qBlue(c) - qGreen(c) > 60; }
// Picture ink is strongly red with little green or blue: the red square (255,0,0) passes, while
// white and blue fail.
bool isPicture(QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80; }

// The bounding box of the pixels of one kind.
QRect inkOf(const QImage& image, bool (*is)(QRgb)) {
    // An empty QRect joined with each matching pixel grows to their bounding box, and stays empty
    // when no pixel matches.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (is(image.pixel(x, y))) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// A red square as the picture, blue captions on white, the board's size.
class CaptionFit : public ViewTest {
protected:
    CaptionFit() {
        // The picture file is written when the fixture is built, so it exists before any form
        // loads c:\red.png.
        QImage red(32, 32, QImage::Format_RGB32);
        red.fill(Qt::red);
        red.save(QString::fromStdString((home.driveC() / "red.png").string()));
    }
    static void buttons(TestForm&, forms::Layout& l) {
        l.window().caption("Long captions").size(6000, 1500).backColor(0x00800000);
        for (int i = 0; i < static_cast<int>(kCaptions.size()); ++i) {
            // Buttons 1215 wide stand 1320 apart: the fourth (i = 3) spans 3960 to 5175, inside
            // the window's 6000.
            l.add<forms::CommandButton>("Game", i + 1)
                .caption(kCaptions[i])
                .style(forms::ButtonStyle::Graphical)
                .picture("c:\\red.png")
                .backColor(kWhite)
                .foreColor(kBlue)
                .font("MS Sans Serif", 8.25, true)
                .bounds(1320 * i, 120, 1215, 855)
                .tabIndex(i);
        }
        // A second button gives focus somewhere to go, so each game button can be grabbed both
        // without and with its focus rectangle.
        l.add<forms::CommandButton>("Elsewhere").caption("Elsewhere").bounds(120, 1080, 1215, 300).tabIndex(9);
    }
};

TEST_F(CaptionFit, PictureCaptionAndFocusRectangleNeverCross) {
    TestForm form("LongCaptions", buttons);
    showForm(form);
    // The picture is decoded apart: each button shows it once it is ready.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        for (int i = 1; i <= static_cast<int>(kCaptions.size()); ++i) {
            auto* button = widget<view::GraphicalButton>(form, "Game", i);
            if (!button || button->picture().isNull()) return false;
        }
        return true;
    }, "the picture on every button"));
    auto* elsewhere = widget<QPushButton>(form, "Elsewhere");
    ASSERT_NE(elsewhere, nullptr);
    for (int i = 1; i <= static_cast<int>(kCaptions.size()); ++i) {
        SCOPED_TRACE(kCaptions[i - 1]);
        auto* button = widget<QPushButton>(form, "Game", i);
        ASSERT_NE(button, nullptr);
        // Focus is moved away first, so the plain grab has no focus rectangle and the grab after
        // it differs only by what focus draws.
        elsewhere->setFocus(Qt::TabFocusReason);
        settle();
        ASSERT_FALSE(button->hasFocus());
        const QImage plain = button->grab().toImage();
        button->setFocus(Qt::TabFocusReason);
        settle();
        ASSERT_TRUE(button->hasFocus());
        const QImage focused = button->grab().toImage();

        const QRect caption = inkOf(plain, isCaption);
        const QRect picture = inkOf(plain, isPicture);
        ASSERT_FALSE(caption.isEmpty());
        // A 32 by 32 box of red means the picture is neither scaled nor clipped.
        ASSERT_EQ(picture.size(), QSize(32, 32)) << "the picture is drawn whole";
        EXPECT_FALSE(caption.intersects(picture));
        EXPECT_GT(caption.top(), picture.bottom()) << "the caption stands below the picture";

        // What focus adds to the face is the focus rectangle.
        int ring = 0;
        for (int y = 0; y < plain.height(); ++y) {
            for (int x = 0; x < plain.width(); ++x) {
                // Pixels that are the same in both grabs are skipped; each one that differs counts
                // as the ring and must lie outside the caption's box.
                if (plain.pixel(x, y) == focused.pixel(x, y)) continue;
                ++ring;
                EXPECT_FALSE(caption.contains(x, y)) << "focus rectangle through the caption at " << x << "," << y;
            }
        }
        EXPECT_GT(ring, 0);
    }
    const auto file = std::filesystem::path(BM_TEST_OUTPUT_DIR) / "view_long_captions.png";
    EXPECT_TRUE(window(form)->grab().save(QString::fromStdString(file.string())));
}

struct FaceCase {
    std::string caption;
    QSize picture;
    bool cut;
};

TEST(ButtonFace, CaptionTakesTheLinesBelowThePictureAndIsCutOnTheLast) {
    ApplicationHolder app;
    const QFont font = view::toQFont(forms::Font{"MS Sans Serif", 8.25, true, false});
    const QFontMetrics fm(font);
    // With a 71 by 47 face, a 32-high picture leaves 15 pixels for the caption lines below it.
    const QRect content(5, 5, 71, 47);  // a board button's face inside its focus rectangle
    const FaceCase cases[] = {
        {"Chess", {32, 32}, false},       {kForty, {32, 32}, true}, {"&Solitaire", {32, 32}, false},
        {std::string(80, 'W'), {}, true}, {"", {32, 32}, false},
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.caption);
        const view::ButtonFace face = view::buttonFace(content, font, QString::fromStdString(c.caption), c.picture);
        // Lines are empty exactly when the caption is empty.
        EXPECT_EQ(face.lines.isEmpty(), c.caption.empty());
        EXPECT_FALSE(face.picture.intersects(face.caption));
        EXPECT_TRUE(content.contains(face.caption) || face.caption.isEmpty());
        // The picture may give up height only to one line of caption: it keeps at least the
        // smaller of its own height and 47 minus the font's line spacing.
        EXPECT_GE(face.picture.height(), std::min(c.picture.height(), content.height() - fm.lineSpacing()));
        for (const QString& line : face.lines) {
            EXPECT_LE(fm.horizontalAdvance(view::plainText(line.toStdString())), content.width())
                << line.toStdString();
        }
        // A cut shows as "..." ending the last line. The 80-W caption with no picture still has to
        // be cut.
        const bool dots = !face.lines.isEmpty() && face.lines.last().endsWith("...");
        EXPECT_EQ(dots, c.cut);
        if (c.caption == "&Solitaire") {
            EXPECT_EQ(face.lines, QStringList{"&Solitaire"}) << "the access key stays marked";
        }
    }
}

}  // namespace
}  // namespace viewtest
