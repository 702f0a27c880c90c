// Labels laid out for the old, narrower faces: a fixed label keeps its whole
// text by drawing it a little smaller, and a label sized to its text grows
// from the edge its text is aligned to.
#include <QLabel>
#include <string>
#include <tuple>

#include "view_fixture.hpp"

namespace viewtest {
namespace {

const char* const kForty = "The Quite Extraordinarily Long Game Name";
// At 8.25 points this text needs more wrapped lines than the 3375 by 615 twip label holds, so the
// label draws it smaller.
const std::string kLong =
    "Welcome to the shell mode. This mode was designed to give you more memory for memory hungry games, "
    "so have fun and enjoy them!";

// Shared by the three tests below; bounds are in twips, and the tests turn them into pixels at 15
// twips a pixel.
void labels(TestForm&, forms::Layout& l) {
    l.window().caption("Labels").size(6000, 3000);
    l.add<forms::Label>("Roomy").caption("Short").bounds(120, 120, 3375, 615).wordWrap(true);
    l.add<forms::Label>("Tight").caption(kLong).bounds(120, 840, 3375, 615).wordWrap(true);
    // Right aligned and sized to its text, so it grows to the left and keeps its right edge at
    // 3000 + 690 twips.
    l.add<forms::Label>("Version")
        .caption("Version 2.0.4")
        .font("Arial", 12, true)
        .alignment(forms::Alignment::Right)
        .autoSize(true)
        .bounds(3000, 1800, 690, 285);
    // The same label with the default alignment: it keeps its left edge at 120 twips and grows to
    // the right.
    l.add<forms::Label>("Grows")
        .caption("Version 2.0.4")
        .font("Arial", 12, true)
        .autoSize(true)
        .bounds(120, 2400, 690, 285);
    // Name labels as the browse and confirmation windows have them.
    for (auto [name, caption, top] : {std::tuple{"ShortName", "Chess", 120}, {"LongName", kForty, 480}}) {
        // Centred, bordered and 255 twips high, so each name gets one line.
        l.add<forms::Label>(name)
            .caption(caption)
            .backColor(0x00FFFFFF)
            .alignment(forms::Alignment::Center)
            .border(forms::ControlBorder::FixedSingle)
            .bounds(3600, top, 1215, 255);
    }
}

TEST_F(ViewTest, FixedLabelKeepsItsWholeTextAndRoomyOneItsSize) {
    TestForm form("Labels", labels);
    showForm(form);
    auto* roomy = widget<QLabel>(form, "Roomy");
    auto* tight = widget<QLabel>(form, "Tight");
    ASSERT_NE(roomy, nullptr);
    ASSERT_NE(tight, nullptr);
    // Given no font, the roomy label keeps 8.25 points because its text fits.
    EXPECT_DOUBLE_EQ(roomy->font().pointSizeF(), 8.25);
    EXPECT_LT(tight->font().pointSizeF(), 8.25);
    // The shrink stops at 80% of 8.25, which is 6.6 points; the 0.01 allows for rounding.
    EXPECT_GE(tight->font().pointSizeF(), 8.25 * 0.8 - 0.01);
    // Wraps the text to the contents width, with a height of 1 << 20 so that height never limits
    // it, to get the height the smaller font needs.
    const QRect needed = tight->fontMetrics().boundingRect(QRect(0, 0, tight->contentsRect().width(), 1 << 20),
                                                           Qt::TextWordWrap, tight->text());
    EXPECT_LE(needed.height(), tight->contentsRect().height());
}

TEST_F(ViewTest, SelfSizingLabelGrowsFromItsAlignedEdge) {
    TestForm form("Labels", labels);
    showForm(form);
    auto* right = widget<QLabel>(form, "Version");
    auto* left = widget<QLabel>(form, "Grows");
    ASSERT_NE(right, nullptr);
    ASSERT_NE(left, nullptr);
    // 3690 twips is 246 pixels, and QRect::right() is left + width - 1, so the right edge stays at
    // pixel 245.
    EXPECT_EQ(right->geometry().right(), (3000 + 690) / 15 - 1);
    EXPECT_GT(right->width(), 690 / 15);
    // 120 twips is pixel 8.
    EXPECT_EQ(left->geometry().left(), 120 / 15);
    EXPECT_GT(left->width(), 690 / 15);
}

TEST_F(ViewTest, OneLineLabelCutsALongNameAtItsEndAndKeepsItWholeInItsTooltip) {
    TestForm form("Labels", labels);
    showForm(form);
    struct Name {
        const char* label;
        std::string caption;
        bool cut;
    };
    for (const Name& n : {Name{"ShortName", "Chess", false}, Name{"LongName", kForty, true}}) {
        SCOPED_TRACE(n.label);
        auto* label = widget<QLabel>(form, n.label);
        ASSERT_NE(label, nullptr);
        const QString shown = label->text();
        // Whatever is shown, cut or not, fits the width inside the border.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->contentsRect().width());
        EXPECT_EQ(shown.endsWith("..."), n.cut) << shown.toStdString();
        // A cut text without its three dots must be a start of the caption, and an uncut one must
        // be the whole caption.
        EXPECT_TRUE(QString::fromStdString(n.caption).startsWith(n.cut ? shown.chopped(3) : shown));
        // Only a cut name gets a tooltip, holding the whole caption; an uncut one gets an empty
        // tooltip.
        EXPECT_EQ(label->toolTip().toStdString(), n.cut ? n.caption : "");
    }
}

}  // namespace
}  // namespace viewtest
