#include "view/text_fit.hpp"

#include <QFontMetrics>
#include <QTextLayout>
#include <algorithm>

namespace view {

namespace {

const QString kDots = QStringLiteral("...");

// A caption without its access-key marks, and where its key stands in that text.
struct Unmarked {
    QString text;
    int key = -1;
};

Unmarked unmark(const QString& caption) {
    Unmarked u;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&') {
            u.text += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == '&') {
            u.text += '&';
            ++i;
        } else if (i + 1 < caption.size() && u.key < 0) {
            u.key = static_cast<int>(u.text.size());
        }
    }
    return u;
}

// The piece [from, from + length) of the unmarked text, its marks put back.
QString remark(const Unmarked& u, int from, int length) {
    QString out;
    for (int i = from; i < from + length; ++i) {
        if (i == u.key) out += '&';
        out += u.text[i];
        if (u.text[i] == '&') out += '&';
    }
    return out;
}

// How much of the text stays when it is cut to fit the width with "..."
// after it; no space is left before the dots, no character split in two.
// A prefix never gets narrower as it grows, so the longest one that fits is
// found by halving: a stored name can be tens of thousands of characters.
int keptLength(const QString& text, const QFontMetrics& fm, int width) {
    int fits = 0;
    int tooLong = static_cast<int>(text.size()) + 1;
    while (tooLong - fits > 1) {
        const int mid = fits + (tooLong - fits) / 2;
        if (fm.horizontalAdvance(text.left(mid) + kDots) <= width) {
            fits = mid;
        } else {
            tooLong = mid;
        }
    }
    int keep = fits;
    if (keep > 0 && keep < text.size() && text[keep].isLowSurrogate()) --keep;
    while (keep > 0 && text[keep - 1].isSpace()) --keep;
    return keep;
}

}  // namespace

QString elideRight(const QString& text, const QFontMetrics& fm, int width) {
    if (fm.horizontalAdvance(text) <= width) return text;
    return text.left(keptLength(text, fm, width)) + kDots;
}

ButtonFace buttonFace(const QRect& content, const QFont& font, const QString& caption, const QSize& picture) {
    ButtonFace face;
    const QFontMetrics fm(font);
    face.lineSpacing = std::max(1, fm.lineSpacing());
    const int room = content.height() - (picture.isEmpty() ? 0 : picture.height());
    const int maxLines = std::max(1, room / face.lineSpacing);
    const Unmarked u = unmark(caption);
    const int total = static_cast<int>(u.text.size());
    if (total > 0) {
        QTextLayout layout(u.text, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(content.width());
            const int from = line.textStart();
            int length = line.textLength();
            if (static_cast<int>(face.lines.size()) + 1 == maxLines && from + length < total) {
                // The last line there is room for, and the caption goes on.
                const int kept = keptLength(u.text.mid(from), fm, content.width());
                face.lines << remark(u, from, kept) + kDots;
                break;
            }
            while (length > 0 && u.text[from + length - 1].isSpace()) --length;
            face.lines << remark(u, from, length);
        }
        layout.endLayout();
    }
    const int height = std::min(content.height(), static_cast<int>(face.lines.size()) * face.lineSpacing);
    face.caption = QRect(content.left(), content.bottom() + 1 - height, content.width(), height);
    face.picture = QRect(content.left(), content.top(), content.width(), face.caption.top() - content.top());
    return face;
}

}  // namespace view
