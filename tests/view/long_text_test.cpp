// A name of megabytes, as a user can write into the store by hand, shown by
// every kind of control that shows a stored text: Qt is given no more of it
// than a control can show, and each control shows just what it shows for
// that much of the text.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <string>

#include "view/bar_views.hpp"
#include "view_fixture.hpp"

namespace viewtest {
namespace {

// 10 MB of words, with a character of two bytes in each, so that a cut that
// split one would show.
std::string hugeName() {
    const std::string words = "Über Space Quest ";
    std::string name;
    name.reserve(10'000'000 + words.size());
    while (name.size() < 10'000'000) name += words;
    return name;
}

// The most characters of a text a control is given: a tooltip wrapped to
// the screen shows some thousands.
constexpr std::size_t kShownChars = 4096;

// The first characters of a text (its words are of whole characters, and
// "Ü" is the only one of two bytes).
std::string firstChars(const std::string& text, std::size_t chars) {
    std::size_t end = 0;
    for (std::size_t n = 0; n < chars; ++n) end += static_cast<unsigned char>(text[end]) >= 0x80 ? 2 : 1;
    return text.substr(0, end);
}
std::string cutName(const std::string& name) { return firstChars(name, kShownChars); }

// Every kind of control a stored name reaches, as the windows have them.
TestForm::LayoutFn showing(const std::string& name) {
    return [name](TestForm&, forms::Layout& l) {
        l.window().caption("Names").size(9000, 4200);
        l.add<forms::CommandButton>("Game")  // a board button
            .caption(name)
            .toolTip(name)
            .style(forms::ButtonStyle::Graphical)
            .backColor(0x00FFFFFF)
            .font("MS Sans Serif", 8.25, true)
            .bounds(120, 120, 1215, 855)
            .tabIndex(0);
        l.add<forms::CheckBox>("Box").caption(name).bounds(1440, 120, 2400, 255).tabIndex(1);
        l.add<forms::Label>("NameLabel")  // the notices' name label
            .caption(name)
            .backColor(0x00FFFFFF)
            .alignment(forms::Alignment::Center)
            .border(forms::ControlBorder::FixedSingle)
            .bounds(1440, 480, 3000, 255);
        l.add<forms::Label>("Wrapped").caption(name).bounds(1440, 840, 3000, 615);
        l.add<forms::ComboBox>("Games")  // a game list, the first name as its text
            .item(name)
            .item("Chess")
            .text(name)
            .bounds(4560, 120, 3000, 315)
            .tabIndex(2);
        l.add<forms::StatusBar>("StatusBar1")
            .bounds(0, 0, 9000, 255)
            .panel(forms::PanelStyle::Text, 8200, name, "Play " + name);
    };
}

struct Shown {
    QImage pixels;      // every control's face, as drawn
    QStringList texts;  // every text of the name that Qt was given
};

class LongText : public ViewTest {
protected:
    Shown show(TestForm& form) {
        showForm(form);
        Shown s;
        s.pixels = window(form)->grab().toImage();
        auto* button = widget<QPushButton>(form, "Game");
        auto* label = widget<QLabel>(form, "NameLabel");
        auto* games = widget<QComboBox>(form, "Games");
        auto* bar = dynamic_cast<view::StatusBarView*>(window(form)->view("StatusBar1"));
        if (!button || !label || !games || !bar || !bar->panel(1)) {
            ADD_FAILURE() << "a control has no widget";
            return s;
        }
        s.texts << button->text() << button->toolTip() << widget<QCheckBox>(form, "Box")->text() << label->text()
                << label->toolTip() << widget<QLabel>(form, "Wrapped")->text() << games->currentText()
                << games->itemText(0) << bar->panel(1)->text() << bar->panel(1)->toolTip();
        return s;
    }
};

TEST_F(LongText, EachControlShowsAHugeNameAsItShowsItsShownPart) {
    const std::string huge = hugeName();
    const std::string cut = cutName(huge);

    TestForm part("Part", showing(cut));
    const Shown asCut = show(part);
    forms::dispatch([&] { part.unload(); });
    TestForm whole("Whole", showing(huge));
    const Shown asWhole = show(whole);

    EXPECT_EQ(asWhole.pixels, asCut.pixels) << "a control draws the huge name otherwise than its shown part";
    // Each control is given the name's first 4096 characters and "...", the
    // status panel "Play " and as much of the name; a name of just 4096
    // characters is given whole. The bordered label fits what it is given to
    // its width: it shows the same for both.
    const QString name = QString::fromStdString(cut);
    const QString played = QString::fromStdString(firstChars("Play " + huge, kShownChars));
    const QString fitted = asCut.texts.value(3);
    const QStringList givenWhole{name + "...", name + "...", name + "...", fitted,         name + "...",
                                 name + "...", name + "...", name + "...", played + "...", name + "..."};
    const QStringList givenCut{name, name, name, fitted, name, name, name, name, played + "...", name};
    ASSERT_EQ(asWhole.texts.size(), givenWhole.size());
    ASSERT_EQ(asCut.texts.size(), givenCut.size());
    for (qsizetype i = 0; i < givenWhole.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(asWhole.texts[i].size(), givenWhole[i].size())
            << "not as much of the huge name as a control shows";
        EXPECT_TRUE(asWhole.texts[i] == givenWhole[i])
            << "not the huge name's first characters, ending \"" << asWhole.texts[i].right(12).toStdString() << "\"";
        EXPECT_TRUE(asCut.texts[i] == givenCut[i])
            << "a name of 4096 characters given as " << asCut.texts[i].size() << ", ending \""
            << asCut.texts[i].right(12).toStdString() << "\"";
    }

    // The user picks the name from the list: the game picked is the whole name.
    forms::dispatch([&] { whole.control<forms::ComboBox>("Games").setText("Chess"); });
    settle();
    QComboBox* games = widget<QComboBox>(whole, "Games");
    games->showPopup();
    QAbstractItemView* rows = games->view();
    const QRect row = rows->visualRect(rows->model()->index(0, 0));  // wider than the screen
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(row.left() + 20, row.center().y()));
    EXPECT_TRUE(whole.control<forms::ComboBox>("Games").text() == huge) << "the name picked is not the stored one";
    EXPECT_EQ(games->currentText(), asWhole.texts[6]);
}

}  // namespace
}  // namespace viewtest
