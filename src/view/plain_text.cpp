#include "view/plain_text.hpp"

namespace view {

QString shownText(const std::string& text) {
    // Counted in characters of UTF-8 (a lead byte and at most three after
    // it), so that a character is never split and no stray byte run is
    // decoded whole.
    const auto follows = [&](std::size_t at) {
        return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
    };
    std::size_t end = 0;
    for (qsizetype chars = 0; end < text.size() && chars < kMostShownChars; ++chars) {
        ++end;
        for (int more = 0; more < 3 && follows(end); ++more) ++end;
    }
    if (end == text.size()) return QString::fromStdString(text);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(end)) + QStringLiteral("...");
}

QString tipText(const std::string& text) {
    QString tip = shownText(text);
    // An invisible word joiner after each '<' and '&' leaves no tag or
    // entity to find; plain text keeps blanks and line breaks.
    for (qsizetype i = tip.size(); i-- > 0;) {
        if (tip[i] == '<' || tip[i] == '&') tip.insert(i + 1, kTipJoiner);
    }
    return tip;
}

QString titleText(const std::string& text) {
    QString out = QString::fromStdString(text);
    out.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    return out;
}

QString rowText(const std::string& text) {
    QString out = shownText(text);
    for (QChar& c : out) {
        if (c.unicode() < 0x20) c = QChar(0x2400 + c.unicode());
        else if (c.unicode() == 0x7f) c = QChar(0x2421);
    }
    return out;
}

}  // namespace view
