#include "view/plain_text.hpp"

namespace view {

QString tipText(const std::string& text) {
    if (text.empty()) return {};
    // pre-wrap keeps blanks and line breaks and still wraps a long text.
    return QStringLiteral("<p style='white-space:pre-wrap'>") + QString::fromStdString(text).toHtmlEscaped() +
           QStringLiteral("</p>");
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
