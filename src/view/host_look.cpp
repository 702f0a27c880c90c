/*
 * Maps the model's colours, fonts and pictures onto Qt. A system colour goes through a fixed table
 * by index, and any other colour is split into red, green and blue. Windows face names map to
 * ordered lists of host families, and each distinct model font is resolved once and memoised.
 * Pictures come decoded from the platform layer, are shrunk to a room when allowed, and are cached
 * as pixmaps keyed by the decoded image and the size drawn. A counter, bumped by picturesDecoded,
 * lets callers see through pictureGeneration that decoding has moved on. Masked pictures turn one
 * colour transparent and are cached against the plain pixmap's cache key.
 */
#include "view/host_look.hpp"

#include <QCache>
#include <QDateTime>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QScreen>

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/picture_decoder.hpp"
#include "platform/pictures.hpp"
#include "view/plain_text.hpp"

namespace view {

namespace {

// The classic desktop's system colours, by index (0x00RRGGBB here).
constexpr unsigned kSystemColors[] = {
    0xC0C0C0, 0x008080, 0x000080, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x000000, 0x000000, 0x000000,
    0xFFFFFF, 0xC0C0C0, 0xC0C0C0, 0x808080, 0x000080, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x808080,
    0x000000, 0xC0C0C0, 0xFFFFFF, 0x000000, 0xDFDFDF, 0x000000, 0xFFFFE1,
};

// A Windows face name, the host families tried for it in order, and the style hint used when none
// of them is installed.
struct FaceMapping {
    const char* windowsName;
    QStringList hosts;
    QFont::StyleHint hint;
};

const QStringList kSans = {"Liberation Sans", "Arial", "Nimbus Sans", "DejaVu Sans"};
const QStringList kSerif = {"Liberation Serif", "Times New Roman", "Nimbus Roman", "DejaVu Serif"};
const QStringList kMono = {"Liberation Mono", "Courier New", "Nimbus Mono PS", "DejaVu Sans Mono"};

const FaceMapping kFaces[] = {
    {"MS Sans Serif", kSans, QFont::SansSerif}, {"Microsoft Sans Serif", kSans, QFont::SansSerif},
    {"Arial", kSans, QFont::SansSerif},         {"Helvetica", kSans, QFont::SansSerif},
    {"Tahoma", kSans, QFont::SansSerif},        {"Verdana", kSans, QFont::SansSerif},
    {"System", kSans, QFont::SansSerif},        {"Times New Roman", kSerif, QFont::Serif},
    {"MS Serif", kSerif, QFont::Serif},         {"Times", kSerif, QFont::Serif},
    {"Courier New", kMono, QFont::Monospace},   {"Courier", kMono, QFont::Monospace},
    {"Fixedsys", kMono, QFont::Monospace},
};

// The comparison is case-insensitive, and the first entry in table order wins.
const FaceMapping* findMapping(const QString& name) {
    for (const auto& m : kFaces) {
        if (name.compare(QLatin1String(m.windowsName), Qt::CaseInsensitive) == 0) return &m;
    }
    return nullptr;
}

// Name and size are mixed first, then multiplied by 16 so that the four style flags take the low
// four bits.
struct FontHash {
    std::size_t operator()(const forms::Font& f) const noexcept {
        const std::size_t flags =
            (f.bold ? 1u : 0u) | (f.italic ? 2u : 0u) | (f.underline ? 4u : 0u) | (f.strikethrough ? 8u : 0u);
        return (std::hash<std::string>()(f.name) * 31 + std::hash<double>()(f.size)) * 16 + flags;
    }
};

// Pictures as drawn in a room, costed in KiB; keyed by the decoded image,
// so a file decoded anew is drawn anew.
constexpr int kCacheKiB = 64 * 1024;
// Made on first use. The total cost is counted in KiB, so the cache holds up to 64 MiB and drops
// least recently used pixmaps beyond that.
QCache<QString, QPixmap>& drawnCache() {
    static QCache<QString, QPixmap> cache(kCacheKiB);
    return cache;
}

// Without a primary screen, a fixed 1920x1080 room is used.
QSize screenRoom() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(1920, 1080);
}

}  // namespace

QColor toQColor(forms::Color c) {
    if (forms::isSystemColor(c)) {
        const int i = forms::systemColorIndex(c);
        // An index outside the table falls back to 0xC0C0C0.
        const unsigned rgb = i >= 0 && i < static_cast<int>(std::size(kSystemColors)) ? kSystemColors[i] : 0xC0C0C0;
        return QColor::fromRgb(static_cast<QRgb>(rgb));
    }
    const forms::Rgb parts = forms::splitColor(c);
    return QColor(parts.red, parts.green, parts.blue);
}

// Alpha is dropped, and a system colour comes back as its plain RGB value, not as its index.
forms::Color toColor(const QColor& c) { return forms::rgb(c.red(), c.green(), c.blue()); }

// The lookup tries a known mapping first, then an installed family matching case-insensitively,
// returned in the installed spelling. Anything else, including an empty name, falls back to the
// sans list.
QStringList hostFamilies(const QString& windowsName) {
    if (const FaceMapping* m = findMapping(windowsName)) return m->hosts;
    if (!windowsName.isEmpty()) {
        const QStringList installed = QFontDatabase::families();
        for (const QString& family : installed) {
            if (family.compare(windowsName, Qt::CaseInsensitive) == 0) return {family};
        }
    }
    return kSans;
}

QFont toQFont(const forms::Font& f) {
    // A board has 63 buttons in a handful of fonts; a QFont made once keeps
    // its resolved face, so each button does not look it up again. The model's
    // font is the key as it stands: no text is made to look it up.
    static std::unordered_map<forms::Font, QFont, FontHash> made;
    // The key is the model font itself, so two fonts differing only in a style flag get separate
    // entries.
    if (auto it = made.find(f); it != made.end()) return it->second;

    const QString name = qs(f.name);
    QFont font;
    font.setFamilies(hostFamilies(name));
    const FaceMapping* m = findMapping(name);
    font.setStyleHint(m ? m->hint : QFont::SansSerif);
    // A size of zero or below becomes 8.25 points.
    font.setPointSizeF(f.size > 0 ? f.size : 8.25);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikethrough);
    made.emplace(f, font);
    return font;
}

QPixmap drawnImage(const QImage& image, bool shrunk, const QSize& room) {
    // An invalid or empty room means the screen's size is used as the limit.
    const QSize fit = room.isValid() && !room.isEmpty() ? room : screenRoom();
    // A large picture is shown shrunk to its room; any other as it is.
    const bool shrink = shrunk && (image.width() > fit.width() || image.height() > fit.height());
    const QString key = QStringLiteral("%1|%2x%3")
                            .arg(image.cacheKey())
                            .arg(shrink ? fit.width() : 0)
                            .arg(shrink ? fit.height() : 0);
    auto& cache = drawnCache();
    if (const QPixmap* hit = cache.object(key)) return *hit;
    const QImage drawn = shrink ? image.scaled(fit, Qt::KeepAspectRatio, Qt::SmoothTransformation) : image;
    auto* pixmap = new QPixmap(QPixmap::fromImage(drawn));
    // Cost in KiB is rounded up; for 800x533 ARGB32 this is 1705600 / 1024 + 1 = 1666. It is
    // capped at the cache's limit, because QCache refuses and deletes an object costing more than
    // its maximum.
    const qint64 kib = qint64(drawn.sizeInBytes()) / 1024 + 1;
    // The copy is taken before insert, since the cache owns the pointer afterwards and may evict
    // it.
    const QPixmap result = *pixmap;
    cache.insert(key, pixmap, static_cast<int>(std::min<qint64>(kib, kCacheKiB)));
    return result;
}

namespace {
unsigned generation = 0;
}

unsigned pictureGeneration() { return generation; }
// Only increments; callers compare the value they last saw with pictureGeneration.
void picturesDecoded() { ++generation; }

QPixmap loadPicture(const forms::Picture& picture, const QSize& room) {
    // Never waits: a picture still being decoded shows once it is ready.
    const platform::DecodedPicture decoded =
        platform::decodedPicture(picture, room.isValid() && !room.isEmpty() ? room : screenRoom());
    // No images yet, whether still decoding or failed, gives a null pixmap, so nothing is drawn.
    if (decoded.images.empty()) return {};
    return drawnImage(decoded.images.front(), decoded.shrunk, room);
}

QPixmap maskedPicture(const forms::Picture& picture, forms::Color mask) {
    QPixmap plain = loadPicture(picture);
    if (plain.isNull()) return plain;
    // Keyed by the decoded picture too, so a replaced file is masked anew.
    static QHash<QString, std::pair<qint64, QPixmap>> masked;
    const QString key = QStringLiteral("%1|%2").arg(qs(picture)).arg(mask);
    // The cached entry is reused only while the plain pixmap's cache key matches, so a picture
    // decoded anew is masked anew.
    if (auto it = masked.constFind(key); it != masked.constEnd() && it->first == plain.cacheKey()) return it->second;
    QImage image = plain.toImage().convertToFormat(QImage::Format_ARGB32);
    // Only the RGB bits are compared. Every matching pixel becomes fully transparent (0), whatever
    // its alpha was.
    const QRgb transparent = toQColor(mask).rgb() & 0xFFFFFF;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & 0xFFFFFF) == transparent) line[x] = 0;
        }
    }
    QPixmap result = QPixmap::fromImage(image);
    masked.insert(key, {plain.cacheKey(), result});
    return result;
}

QString plainText(const std::string& caption) { return shownText(forms::plainCaption(caption)); }

}  // namespace view
