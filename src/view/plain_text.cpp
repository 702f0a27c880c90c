#include "view/plain_text.hpp"

namespace view {

QString tipText(const std::string& text) {
    QString tip = QString::fromStdString(text);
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
    QString out = QString::fromStdString(text);
    for (QChar& c : out) {
        if (c.unicode() < 0x20) c = QChar(0x2400 + c.unicode());
        else if (c.unicode() == 0x7f) c = QChar(0x2421);
    }
    return out;
}

}  // namespace view
