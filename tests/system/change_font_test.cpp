// Change Font: one font dialog per slot of the chosen name, each choice
// stored in its slot's four keys together and then shown on its button,
// read back by every build of the board. A cancel closes the window; a
// store that refuses the font is said and leaves it open.
#include <QLocale>
#include <clocale>
#include <locale>
#include <optional>

#include "appearance/change_font.hpp"
#include "system_fixture.hpp"
#include "ui/board.hpp"

namespace systemtest {
namespace {

using brindlemoor::form;
using brindlemoor::ReadSetting;
using brindlemoor::WriteSetting;
using testsupport::DialogKind;

struct StoredFont {
    std::string bold, italic, name, size;
    bool operator==(const StoredFont&) const = default;
};
std::ostream& operator<<(std::ostream& os, const StoredFont& f) {
    return os << f.bold << '/' << f.italic << '/' << f.name << '/' << f.size;
}
const StoredFont kDefaultFont{"True", "False", "MS Sans Serif", "8"};

class ChangeFont : public SystemTest {
protected:
    void SetUp() override {
        firstRunDone();
        putGame(2, "Chess", "chess");
        for (int slot : {4, 7, 11}) putGame(slot, "Maze", "maze");
        forms::dispatch([] { brindlemoor::ShowBoard(); });
    }
    brindlemoor::Change_Font& dialog() { return form<brindlemoor::Change_Font>(); }
    void changeFontOf(const std::string& name) {
        forms::dispatch([this] { dialog().load(); });
        forms::gesture::changeText(dialog().GameList, name);
        forms::gesture::click(dialog().OK);
    }
    static StoredFont stored(int slot) {
        const std::string s = brindlemoor::SlotSection(slot);
        return {ReadSetting(s, "FontBold", ""), ReadSetting(s, "FontItalic", ""), ReadSetting(s, "FontName", ""),
                ReadSetting(s, "FontSize", "")};
    }
    static forms::Font shown(int slot) { return board().Command[slot]->font(); }
};

TEST_F(ChangeFont, ACancelInTheSecondDialogKeepsTheFirstSlotAndClosesTheWindow) {
    rt.chooseFont("Arial", 12, false, true);
    rt.cancelDialog(DialogKind::Font);
    changeFontOf("Maze");
    ASSERT_EQ(rt.dialogs().size(), 2u);
    EXPECT_EQ(rt.dialogs()[0].flags, 259);
    EXPECT_EQ(rt.dialogs()[0].form, "Change_Font");
    // The first showing opens on the button's font, the next on the choice.
    EXPECT_EQ(rt.dialogs()[0].fontBefore.name, "MS Sans Serif");
    EXPECT_DOUBLE_EQ(rt.dialogs()[0].fontBefore.size, 8);
    EXPECT_TRUE(rt.dialogs()[0].fontBefore.bold);
    EXPECT_EQ(rt.dialogs()[1].fontBefore.name, "Arial");
    EXPECT_DOUBLE_EQ(rt.dialogs()[1].fontBefore.size, 12);
    EXPECT_TRUE(rt.dialogs()[1].fontBefore.italic);

    EXPECT_EQ(stored(4), (StoredFont{"False", "True", "Arial", "12"}));
    EXPECT_EQ(shown(4).name, "Arial");
    EXPECT_DOUBLE_EQ(shown(4).size, 12);
    EXPECT_FALSE(shown(4).bold);
    EXPECT_TRUE(shown(4).italic);
    for (int slot : {7, 11}) {
        EXPECT_EQ(stored(slot), kDefaultFont) << slot;
        EXPECT_EQ(shown(slot).name, "MS Sans Serif") << slot;
    }
    EXPECT_FALSE(dialog().isLoaded());
    EXPECT_TRUE(rt.boxes().empty());
}

TEST_F(ChangeFont, ANewLoadOpensTheDialogOnTheButtonsFontAgain) {
    rt.chooseFont("Arial", 12, false, true);
    changeFontOf("Chess");
    rt.chooseFont("Courier New", 10);
    changeFontOf("Maze");
    // Chess, then Maze's first slot; its second slot's dialog goes unanswered.
    ASSERT_EQ(rt.dialogs().size(), 3u);
    EXPECT_EQ(rt.dialogs()[1].fontBefore.name, "MS Sans Serif");
    EXPECT_FALSE(rt.dialogs()[1].fontBefore.italic);
}

TEST_F(ChangeFont, ANameOnlyAlmostStoredShowsNoDialogAndCloses) {
    for (const char* name : {"maze", "Maze ", "Tetris", ""}) {
        SCOPED_TRACE(std::string("\"") + name + "\"");
        changeFontOf(name);
        EXPECT_FALSE(dialog().isLoaded());
    }
    EXPECT_TRUE(rt.dialogs().empty());
}

TEST_F(ChangeFont, AFreeSlotsPlaceholderPicksThatSlot) {
    rt.chooseFont("Arial", 9.75, true);
    changeFontOf("Command12");
    ASSERT_EQ(rt.dialogs().size(), 1u);
    EXPECT_EQ(stored(12), (StoredFont{"True", "False", "Arial", "9.75"}));
    EXPECT_EQ(shown(12).name, "Arial");
    EXPECT_FALSE(board().Command[12]->visible());
}

// A store that turns the font away: another program holding it, or a full
// disk refusing the face name after the style has gone into the same
// transaction.
using testsupport::StoreRefusal;

class ChangeFontRefused : public ChangeFont, public ::testing::WithParamInterface<StoreRefusal> {};

// Nothing of the font is stored, not even the part written before the
// refusal; the button keeps its font, the refusal is said and the window
// stays for another try.
TEST_P(ChangeFontRefused, KeepsTheWholeOldFontAndIsSaid) {
    testsupport::RefusedStore refused(GetParam(), home, "Command2", "FontName");
    rt.chooseFont("Arial", 14, false, true);
    changeFontOf("Chess");

    ASSERT_EQ(rt.errorBoxes().size(), 1u);
    EXPECT_TRUE(refused.said(rt.errorBoxes()[0].text));
    EXPECT_EQ(shown(2).name, "MS Sans Serif");
    EXPECT_TRUE(shown(2).bold);
    EXPECT_FALSE(shown(2).italic);
    EXPECT_DOUBLE_EQ(shown(2).size, 8);
    EXPECT_TRUE(dialog().isShown());
    refused.release();
    EXPECT_EQ(stored(2), kDefaultFont);
}

INSTANTIATE_TEST_SUITE_P(Refusals, ChangeFontRefused,
                         ::testing::Values(StoreRefusal::HeldByAnotherProgram, StoreRefusal::WriteRefused),
                         testsupport::storeRefusalName);

// A later slot refused keeps the earlier one's font, stored and shown.
TEST_F(ChangeFont, ARefusalPartWayKeepsTheSlotsDoneBefore) {
    home.refuseWritesOf("Command7", "FontSize");
    rt.chooseFont("Arial", 12);
    rt.chooseFont("Courier New", 10);
    changeFontOf("Maze");
    ASSERT_EQ(rt.dialogs().size(), 2u);
    EXPECT_EQ(stored(4).name, "Arial");
    EXPECT_EQ(shown(4).name, "Arial");
    EXPECT_EQ(stored(7), kDefaultFont);
    EXPECT_EQ(shown(7).name, "MS Sans Serif");
    EXPECT_EQ(stored(11), kDefaultFont);
    EXPECT_EQ(rt.errorBoxes().size(), 1u);
    EXPECT_TRUE(dialog().isShown());
}

TEST_F(ChangeFont, TheMainWindowClosedMeanwhileIsLoadedHiddenAndTakesTheFont) {
    forms::dispatch([this] { dialog().load(); });
    forms::dispatch([] { board().unload(); });
    forms::gesture::changeText(dialog().GameList, "Chess");
    rt.chooseFont("Arial", 11);
    forms::gesture::click(dialog().OK);
    ASSERT_TRUE(board().isLoaded());
    EXPECT_FALSE(board().isShown());
    EXPECT_EQ(shown(2).name, "Arial");
    EXPECT_EQ(stored(2).name, "Arial");
}

TEST_F(ChangeFont, CancelChangesNothing) {
    forms::dispatch([this] { dialog().load(); });
    forms::gesture::click(dialog().Cancel);
    EXPECT_FALSE(dialog().isLoaded());
    EXPECT_TRUE(rt.dialogs().empty());
    EXPECT_EQ(stored(2), kDefaultFont);
}

// Decimal commas in every number setting the process has: the C locale,
// the C++ global locale and Qt's default.
class CommaNumbers {
public:
    CommaNumbers() : cpp_(std::locale::global(std::locale(std::locale::classic(), new Comma))) {
        const char* previous = std::setlocale(LC_NUMERIC, nullptr);
        if (previous) c_ = previous;
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"})
            if (std::setlocale(LC_NUMERIC, name)) break;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    ~CommaNumbers() {
        std::setlocale(LC_NUMERIC, c_.c_str());
        std::locale::global(cpp_);
        QLocale::setDefault(QLocale::c());
    }

private:
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    std::locale cpp_;
    std::string c_ = "C";
};

TEST_F(ChangeFont, SizesRoundTripThroughTheBoardBuildWhateverTheNumberSettings) {
    CommaNumbers comma;
    const std::pair<double, const char*> sizes[] = {
        {8, "8"}, {9.75, "9.75"}, {10.5, "10.5"}, {72, "72"}, {9.7, "9.7"}};
    for (const auto& [size, text] : sizes) {
        SCOPED_TRACE(text);
        rt.chooseFont("Arial", size);
        changeFontOf("Chess");
        EXPECT_EQ(stored(2).size, text);
        forms::dispatch([] { brindlemoor::RebuildBoard(); });
        EXPECT_FLOAT_EQ(static_cast<float>(shown(2).size), static_cast<float>(size));
        EXPECT_EQ(shown(2).name, "Arial");
    }
    EXPECT_TRUE(rt.boxes().empty());
}

}  // namespace
}  // namespace systemtest
